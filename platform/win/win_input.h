// Keyboard state.
#pragma once

#include "win_types.h"

#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12

// The high bit (the value is negative) is set while the key is down.
SHORT GetKeyState(int virtualKey);
