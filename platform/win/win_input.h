// Keyboard state and virtual-key codes.
#pragma once

#include "win_types.h"

#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_END 0x23
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91

// The high bit (the value is negative) is set while the key is down (while a key message is
// handled, as that key found Shift, Ctrl and Alt); the low bit while a lock key (Caps, Num,
// Scroll Lock) is on.
SHORT GetKeyState(int virtualKey);
