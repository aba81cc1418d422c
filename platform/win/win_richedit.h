// The rich edit control: formatted text with character formats (face, character set, height
// in twips, bold, italic, underline) and paragraph alignment, streamed in and out as RTF or
// plain text. Character positions count a paragraph break as one character.
#pragma once

#include "win_gdi.h"
#include "win_user.h"

#define RICHEDIT_CLASS10A "RICHEDIT"

#define EM_CANPASTE (WM_USER + 50)
#define EM_EXGETSEL (WM_USER + 52)
#define EM_EXSETSEL (WM_USER + 55)
#define EM_GETCHARFORMAT (WM_USER + 58)
#define EM_GETEVENTMASK (WM_USER + 59)
#define EM_GETPARAFORMAT (WM_USER + 61)
#define EM_SETBKGNDCOLOR (WM_USER + 67)
#define EM_SETCHARFORMAT (WM_USER + 68)
#define EM_SETEVENTMASK (WM_USER + 69)
#define EM_SETPARAFORMAT (WM_USER + 71)
#define EM_STREAMIN (WM_USER + 73)
#define EM_STREAMOUT (WM_USER + 74)

#define EN_SELCHANGE 0x0702

#define ENM_NONE 0x00000000
#define ENM_CHANGE 0x00000001
#define ENM_SELCHANGE 0x00080000

#define CFM_BOLD 0x00000001
#define CFM_ITALIC 0x00000002
#define CFM_UNDERLINE 0x00000004
#define CFM_CHARSET 0x08000000
#define CFM_FACE 0x20000000
#define CFM_SIZE 0x80000000
#define CFE_BOLD 0x00000001
#define CFE_ITALIC 0x00000002
#define CFE_UNDERLINE 0x00000004

#define SCF_DEFAULT 0x0000
#define SCF_SELECTION 0x0001
#define SCF_ALL 0x0004

#define PFM_ALIGNMENT 0x00000008
#define PFA_LEFT 1
#define PFA_RIGHT 2
#define PFA_CENTER 3
#define MAX_TAB_STOPS 32

#define SF_TEXT 0x0001
#define SF_RTF 0x0002
#define SFF_SELECTION 0x8000

#define SEL_EMPTY 0x0000
#define SEL_TEXT 0x0001

typedef struct _charformat {
  UINT cbSize;
  DWORD dwMask;
  DWORD dwEffects;
  LONG yHeight;
  LONG yOffset;
  COLORREF crTextColor;
  BYTE bCharSet;
  BYTE bPitchAndFamily;
  CHAR szFaceName[LF_FACESIZE];
} CHARFORMAT;
static_assert(sizeof(CHARFORMAT) == 60, "CHARFORMAT keeps the platform's layout");

typedef struct _paraformat {
  UINT cbSize;
  DWORD dwMask;
  WORD wNumbering;
  WORD wReserved;
  LONG dxStartIndent;
  LONG dxRightIndent;
  LONG dxOffset;
  WORD wAlignment;
  SHORT cTabCount;
  LONG rgxTabs[MAX_TAB_STOPS];
} PARAFORMAT;
static_assert(sizeof(PARAFORMAT) == 156, "PARAFORMAT keeps the platform's layout");

typedef struct _charrange {
  LONG cpMin;
  LONG cpMax;
} CHARRANGE;

typedef struct _selchange {
  NMHDR nmhdr;
  CHARRANGE chrg;
  WORD seltyp;
} SELCHANGE;

// Answers 0 to go on; `transferred` gets the bytes it read into or took from the buffer, and
// 0 read ends a stream-in.
typedef DWORD (*EDITSTREAMCALLBACK)(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* transferred);

typedef struct _editstream {
  DWORD_PTR dwCookie;
  DWORD dwError;
  EDITSTREAMCALLBACK pfnCallback;
} EDITSTREAM;
