// The desktop's windows and the focus rectangle drawn on it.
#pragma once

#include "win_gdi.h"
#include "win_geometry.h"

// The layer's own window under the point, else the X display's top-level window there
// (a window of another program); NULL when there is none.
HWND WindowFromPoint(POINT point);

// An inverted outline that a second call erases.
// On the display DC it inverts the screen itself (through the X display; FALSE without one).
BOOL DrawFocusRect(HDC dc, const RECT* rect);
