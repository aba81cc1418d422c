/*
 * Provides system-wide hot keys on an X11 desktop by turning a virtual key and its modifiers into
 * a keysym and modifier mask and grabbing that combination. A table shared under a mutex links
 * each window and id to its grab number, which unregistering uses to release the key. When the
 * grab fires, its callback posts WM_HOTKEY to the window.
 */
#include "X11Desktop.h"
#include "win_error.h"
#include "win_hotkey.h"
#include "win_user.h"

#include <map>
#include <mutex>
#include <utility>

#include <X11/X.h>
#include <X11/keysym.h>

namespace {

// The X key of a virtual key; 0 when it has none.
unsigned KeysymOf(UINT key)
{
  if (key >= '0' && key <= '9')
    return XK_0 + (key - '0');
  if (key >= 'A' && key <= 'Z')
    return XK_a + (key - 'A');
  // The keysyms run in the same order as the virtual keys, so 0x7B gives XK_F1 + 11, which is F12.
  if (key >= 0x70 && key <= 0x87)  // F1 to F24
    return XK_F1 + (key - 0x70);
  if (key >= 0x60 && key <= 0x69)  // the number pad's digits
    return XK_KP_0 + (key - 0x60);
  static const std::pair<UINT, unsigned> kKeys[] = {
      {0x08, XK_BackSpace}, {0x09, XK_Tab},    {0x0D, XK_Return}, {0x13, XK_Pause},  {0x1B, XK_Escape},
      {0x20, XK_space},     {0x21, XK_Prior},  {0x22, XK_Next},   {0x23, XK_End},    {0x24, XK_Home},
      {0x25, XK_Left},      {0x26, XK_Up},     {0x27, XK_Right},  {0x28, XK_Down},   {0x2C, XK_Print},
      {0x2D, XK_Insert},    {0x2E, XK_Delete}, {0x6A, XK_KP_Multiply}, {0x6B, XK_KP_Add},
      {0x6D, XK_KP_Subtract}, {0x6E, XK_KP_Decimal}, {0x6F, XK_KP_Divide},
  };
  for (const auto& [virtualKey, keysym] : kKeys)
    if (virtualKey == key)
      return keysym;
  return 0;
}

// Alt and the Windows key are taken to be Mod1 and Mod4, the usual X layout.
unsigned XModifiersOf(UINT modifiers)
{
  unsigned mask = 0;
  if (modifiers & MOD_ALT)
    mask |= Mod1Mask;
  if (modifiers & MOD_CONTROL)
    mask |= ControlMask;
  if (modifiers & MOD_SHIFT)
    mask |= ShiftMask;
  if (modifiers & MOD_WIN)
    mask |= Mod4Mask;
  return mask;
}

struct HotKeys {
  std::mutex mutex;
  // (window, id) to the desktop's grab id.
  std::map<std::pair<HWND, int>, int> grabs;
  int nextGrab = 1;
};

HotKeys& Registered()
{
  static HotKeys hotKeys;
  return hotKeys;
}

} // namespace

BOOL RegisterHotKey(HWND window, int id, UINT modifiers, UINT virtualKey)
{
  unsigned keysym = KeysymOf(virtualKey);
  if (!keysym) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  X11Desktop* desktop = X11Desktop::Get();
  if (!desktop) {
    SetLastError(ERROR_HOTKEY_NOT_REGISTERED);
    return FALSE;
  }
  HotKeys& hotKeys = Registered();
  std::lock_guard lock(hotKeys.mutex);
  // A second registration of the same window and id is refused and the first grab stays in force.
  if (hotKeys.grabs.count({window, id})) {
    SetLastError(ERROR_HOTKEY_ALREADY_REGISTERED);
    return FALSE;
  }
  int grab = hotKeys.nextGrab++;
  // The low word holds the modifiers and the high word the key: Control+Shift (6) with 'A' (0x41)
  // gives 0x00410006.
  LPARAM keys = MAKELONG(modifiers & 0x0F, virtualKey);
  // Captures by value, because the callback outlives this call.
  auto post = [window, id, keys](int) { PostMessage(window, WM_HOTKEY, WPARAM(id), keys); };
  if (!desktop->GrabKey(keysym, XModifiersOf(modifiers), grab, post)) {
    SetLastError(ERROR_HOTKEY_ALREADY_REGISTERED);
    return FALSE;
  }
  hotKeys.grabs[{window, id}] = grab;
  return TRUE;
}

BOOL UnregisterHotKey(HWND window, int id)
{
  HotKeys& hotKeys = Registered();
  std::lock_guard lock(hotKeys.mutex);
  auto found = hotKeys.grabs.find({window, id});
  // A null desktop stands for both an unknown id and no X11 desktop, so one check covers both.
  X11Desktop* desktop = found == hotKeys.grabs.end() ? nullptr : X11Desktop::Get();
  if (!desktop) {
    SetLastError(ERROR_HOTKEY_NOT_REGISTERED);
    return FALSE;
  }
  // The grab number is read from the entry, so this must come before the erase.
  desktop->UngrabKey(found->second);
  hotKeys.grabs.erase(found);
  return TRUE;
}
