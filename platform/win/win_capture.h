// Mouse capture: the capturing window takes every mouse message until it releases the
// mouse; a window that loses the capture is told with WM_CAPTURECHANGED (lParam: the window
// that takes it, or null).
#pragma once

#include "win_types.h"

#define WM_CAPTURECHANGED 0x0215

// Answers the window that had the capture before.
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();
