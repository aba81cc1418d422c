/*
 * Ties each hot key's id to the caller's flag and turns an id that comes in back into that flag
 * for a broadcast. The list holds plain pointers to registrations the listener owns, so Reset
 * deletes each one, which unregisters its key, before it empties the list.
 */
#include "CHotKeyListener.h"

#include <cstdint>

namespace {

// One registered key; it is unregistered when the registration goes.
class CHotKeyRegistration {
public:
  CHotKeyRegistration(HWND window, int id, unsigned long flag) : mWindow(window), mId(id), mFlag(flag) {}
  CHotKeyRegistration(const CHotKeyRegistration&) = delete;
  CHotKeyRegistration& operator=(const CHotKeyRegistration&) = delete;
  ~CHotKeyRegistration()
  {
    // A refused key is left alone, since its id may belong to an earlier registration of the same
    // window.
    if (mRegistered)
      UnregisterHotKey(mWindow, mId);
  }

  bool Register(UINT modifiers, UINT key)
  {
    mRegistered = RegisterHotKey(mWindow, mId, modifiers, key);
    return mRegistered;
  }
  int GetId() const { return mId; }
  unsigned long GetFlag() const { return mFlag; }

private:
  HWND mWindow;
  int mId;
  unsigned long mFlag;
  bool mRegistered = false;
};

CHotKeyRegistration* RegistrationAt(const CPointerList& list, int index)
{
  return static_cast<CHotKeyRegistration*>(list.GetAt(index));
}

} // namespace

CHotKeyListener::~CHotKeyListener()
{
  Reset();
}

bool CHotKeyListener::Add(unsigned long flag, bool control, bool alt, bool shift, unsigned char key)
{
  // An integer atom comes back as its own number, so flag 0x10005 gets id 5. A low word of 0, or
  // of 0xC000 and above, gives 0.
  int id = GlobalAddAtom(MAKEINTATOM(LOWORD(flag)));
  if (!id)
    return false;
  UINT modifiers = (control ? MOD_CONTROL : 0) | (alt ? MOD_ALT : 0) | (shift ? MOD_SHIFT : 0);
  auto* registration = new CHotKeyRegistration(mWindow, id, flag);
  if (!registration->Register(modifiers, key)) {
    delete registration;
    return false;
  }
  mHotKeys.Add(registration);
  return true;
}

unsigned long CHotKeyListener::GetFlagById(int id) const
{
  for (int i = 0; i < mHotKeys.GetItemCount(); ++i)
    if (RegistrationAt(mHotKeys, i)->GetId() == id)
      return RegistrationAt(mHotKeys, i)->GetFlag();
  return 0;
}

void CHotKeyListener::Process(int id)
{
  unsigned long flag = GetFlagById(id);
  // Zero can stand for an unknown id because Add refuses flags whose low 16 bits are zero.
  if (flag)
    Broadcast(kHotKeyPressed, reinterpret_cast<const void*>(uintptr_t(flag)), nullptr);
}

void CHotKeyListener::Reset()
{
  for (int i = mHotKeys.GetItemCount() - 1; i >= 0; --i)
    delete RegistrationAt(mHotKeys, i);
  mHotKeys.RemoveAll();
}
