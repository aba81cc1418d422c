// System-wide hot keys: a key grabbed on the X display's root window posts WM_HOTKEY
// (wParam = the id, lParam = MAKELPARAM(modifiers, virtual key)) to its window.
#pragma once

#include "win_types.h"

#define MOD_ALT 0x0001
#define MOD_CONTROL 0x0002
#define MOD_SHIFT 0x0004
#define MOD_WIN 0x0008

#define WM_HOTKEY 0x0312

#define ERROR_HOTKEY_ALREADY_REGISTERED 1409
#define ERROR_HOTKEY_NOT_REGISTERED 1419

// FALSE when there is no X display, the key has no X key, the id is taken for the window,
// or another program holds the key.
BOOL RegisterHotKey(HWND window, int id, UINT modifiers, UINT virtualKey);
BOOL UnregisterHotKey(HWND window, int id);
