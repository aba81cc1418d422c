// The cursor shown on the screen, and icons and cursors as pictures: their bitmaps and
// their drawing. A cursor is an icon with a hot spot, so the icon calls take either.
#pragma once

#include "win_gdi.h"
#include "win_geometry.h"
#include "win_user.h"

#define CURSOR_SHOWING 0x00000001

typedef struct tagCURSORINFO {
  DWORD cbSize;
  DWORD flags;
  HCURSOR hCursor;
  POINT ptScreenPos;
} CURSORINFO, *PCURSORINFO, *LPCURSORINFO;

typedef struct _ICONINFO {
  BOOL fIcon;
  DWORD xHotspot;
  DWORD yHotspot;
  HBITMAP hbmMask;
  HBITMAP hbmColor;
} ICONINFO, *PICONINFO;

// The cursor the screen shows now and where: on the X display the display's own cursor,
// whichever program set it (shared handles, never destroyed); without one, this program's
// cursor. cbSize must be set.
BOOL GetCursorInfo(PCURSORINFO info);

// The hot spot and two new bitmaps the caller deletes: a one-bit mask, set where the picture
// is transparent, and the 32-bit picture. FALSE for a cursor without a picture (a system
// shape) or a handle that is none.
BOOL GetIconInfo(HICON icon, PICONINFO info);
BOOL GetIconInfo(HCURSOR cursor, PICONINFO info);

// Draws the picture blended over the DC with its top-left corner at (x, y).
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
BOOL DrawIcon(HDC dc, int x, int y, HCURSOR cursor);
