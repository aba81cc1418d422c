// Drawing the focus rectangle: an inverted outline that a second call erases.
#pragma once

#include "win_gdi.h"
#include "win_geometry.h"

// On the display DC it inverts the screen itself (through the X display; FALSE without one).
BOOL DrawFocusRect(HDC dc, const RECT* rect);
