// System-wide hot keys of one window: each key is registered with a flag, and the owner
// hands the window's WM_HOTKEY ids to Process, which broadcasts the key's flag.
#pragma once

#include "CBroadcaster.h"
#include "CPointerList.h"
#include "windows.h"

// Broadcast by Process with p = the flag of the key pressed, q = null.
constexpr long kHotKeyPressed = 43334953;

class CHotKeyListener : public CBroadcaster {
public:
  CHotKeyListener() = default;
  CHotKeyListener(const CHotKeyListener&) = delete;
  CHotKeyListener& operator=(const CHotKeyListener&) = delete;
  ~CHotKeyListener() override;

  // The window that later registrations post their WM_HOTKEY messages to.
  void SetWindow(HWND window) { mWindow = window; }
  // Registers the key under the id of the flag's low 16 bits; false, keeping nothing,
  // when that is no valid id or the key could not be registered.
  bool Add(unsigned long flag, bool control, bool alt, bool shift, unsigned char key);
  // The flag of the first registration with the id; 0 when none.
  unsigned long GetFlagById(int id) const;
  void Process(int id);
  // Unregisters every key.
  void Reset();

private:
  CPointerList mHotKeys;
  HWND mWindow = nullptr;
};
