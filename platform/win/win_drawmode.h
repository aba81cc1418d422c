// The foreground mix mode of a device context: how pens and brushes combine with what is
// already drawn. R2_NOT and R2_XORPEN invert, so drawing the same twice restores the pixels.
#pragma once

#include "win_gdi.h"

#define R2_BLACK 1
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_COPYPEN 13
#define R2_WHITE 16

// Answers the previous mode, or 0 for a DC that is not live or a mode the layer lacks.
int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);
