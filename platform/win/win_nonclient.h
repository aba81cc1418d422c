// The frame of a window around its client area: WM_NCCALCSIZE sets it, WM_NCPAINT draws it,
// WM_NCHITTEST names its parts and the mouse there comes as the WM_NC* mouse messages. Also
// window position changes and the caption buttons' drawing.
#pragma once

#include "win_capture.h"
#include "win_user.h"

#include <functional>

#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_NCMOUSEMOVE 0x00A0
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONUP 0x00A2
#define WM_NCLBUTTONDBLCLK 0x00A3

// Hit-test codes
#define HTERROR (-2)
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3
#define HTSIZE 4
#define HTGROWBOX HTSIZE
#define HTMENU 5
#define HTMINBUTTON 8
#define HTREDUCE HTMINBUTTON
#define HTMAXBUTTON 9
#define HTZOOM HTMAXBUTTON
#define HTLEFT 10
#define HTRIGHT 11
#define HTTOP 12
#define HTTOPLEFT 13
#define HTTOPRIGHT 14
#define HTBOTTOM 15
#define HTBOTTOMLEFT 16
#define HTBOTTOMRIGHT 17
#define HTBORDER 18
#define HTCLOSE 20

struct WINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  int x;
  int y;
  int cx;
  int cy;
  UINT flags;
};
typedef WINDOWPOS* LPWINDOWPOS;

// rgrc[0] comes in as the window's rectangle in its parent's client coordinates and goes
// out as its client area's rectangle there.
struct NCCALCSIZE_PARAMS {
  RECT rgrc[3];
  WINDOWPOS* lppos;
};

// Caption buttons and other parts of window frames.
#define DFC_CAPTION 1
#define DFC_BUTTON 4
#define DFCS_CAPTIONCLOSE 0x0000
#define DFCS_CAPTIONMIN 0x0001
#define DFCS_CAPTIONMAX 0x0002
#define DFCS_CAPTIONRESTORE 0x0003
#define DFCS_BUTTONPUSH 0x0010
#define DFCS_PUSHED 0x0200
#define DFCS_FLAT 0x4000
BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT kind, UINT state);

// The layer's part: the window asks its procedure for its frame again (SWP_FRAMECHANGED).
void QzRecalcFrame(HWND window);
// Follows the mouse for a drag that the window leads, in a loop of its own: every move, the
// release of the left button and Escape (WM_MOUSEMOVE, WM_LBUTTONUP, WM_KEYDOWN) go to
// `track` with the pointer's screen position, and to no window, until it answers false.
BOOL QzTrackPointer(HWND window, const std::function<bool(UINT message, POINT screen)>& track);
