// Tool tips: a tool is a rectangle of a window; hovering over it shows its text, which the
// window hands over when asked (TTN_NEEDTEXTA / TTN_NEEDTEXTW) if the tool names no text.
#pragma once

#include "win_geometry.h"
#include "win_types.h"
#include "win_user.h"

#define TOOLTIPS_CLASS "tooltips_class32"

#define TTF_IDISHWND 0x0001
#define TTF_SUBCLASS 0x0010

#define LPSTR_TEXTCALLBACK ((LPSTR)-1)

#define TTM_ACTIVATE (WM_USER + 1)
#define TTM_ADDTOOL (WM_USER + 4)
#define TTM_DELTOOL (WM_USER + 5)
#define TTM_GETTOOLCOUNT (WM_USER + 13)
#define TTM_POP (WM_USER + 28)

#define TTN_FIRST (0U - 520U)
#define TTN_NEEDTEXTA (TTN_FIRST - 0)
#define TTN_NEEDTEXTW (TTN_FIRST - 10)

typedef struct tagTOOLINFO {
  UINT cbSize;
  UINT uFlags;
  HWND hwnd;
  UINT_PTR uId;
  RECT rect;
  HINSTANCE hinst;
  LPSTR lpszText;
  LPARAM lParam;
  void* lpReserved;
} TOOLINFO, *LPTOOLINFO;

// The answer goes to lpszText (a buffer of the window's that stays valid) or into szText.
typedef struct tagTOOLTIPTEXTA {
  NMHDR hdr;
  LPSTR lpszText;
  char szText[80];
  HINSTANCE hinst;
  UINT uFlags;
  LPARAM lParam;
} TOOLTIPTEXTA, NMTTDISPINFOA;

typedef struct tagTOOLTIPTEXTW {
  NMHDR hdr;
  LPWSTR lpszText;
  WCHAR szText[80];
  HINSTANCE hinst;
  UINT uFlags;
  LPARAM lParam;
} TOOLTIPTEXTW, NMTTDISPINFOW;
