// Graphics device interface: device contexts, bitmaps and DIB sections, pens, brushes, fonts.
// Memory device contexts draw into their selected bitmap without any display; a window's
// device context draws onto its widget while the window paints.
#pragma once

#include "win_bitmap.h"
#include "win_geometry.h"
#include "win_types.h"

// Draws through a device context that keeps its state between calls: the selected objects,
// colours, modes and current position. To draw off screen, create a memory context, select a
// bitmap into it, draw, and copy the result to another context with BitBlt. Afterwards select the
// earlier object back in before deleting the bitmap and the context. Pens, brushes, bitmaps and
// fonts share one set of calls for selecting, querying and deleting.
DECLARE_HANDLE(HDC);
// A typed handle converts to this by itself, but in C++ an answer of SelectObject or
// GetStockObject needs a cast back to HPEN or HFONT.
typedef void* HGDIOBJ;
DECLARE_HANDLE(HBITMAP);
DECLARE_HANDLE(HBRUSH);
DECLARE_HANDLE(HPEN);
DECLARE_HANDLE(HFONT);

typedef DWORD COLORREF;
// Red is the low byte, the reverse of RGBQUAD, which starts with blue: RGB(255, 128, 0) is
// 0x000080FF. The BYTE casts drop higher bits, so 256 becomes 0 and does not spill into the next
// channel.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)((c) & 0xff))
#define GetGValue(c) ((BYTE)(((c) >> 8) & 0xff))
#define GetBValue(c) ((BYTE)(((c) >> 16) & 0xff))
// RGB leaves the top byte zero, so no colour it builds can equal this value.
#define CLR_INVALID 0xFFFFFFFF

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rect);
BOOL CopyRect(LPRECT target, const RECT* source);
BOOL OffsetRect(LPRECT rect, int dx, int dy);
BOOL InflateRect(LPRECT rect, int dx, int dy);
BOOL IsRectEmpty(const RECT* rect);
BOOL PtInRect(const RECT* rect, POINT point);
BOOL EqualRect(const RECT* a, const RECT* b);
BOOL IntersectRect(LPRECT target, const RECT* a, const RECT* b);
BOOL UnionRect(LPRECT target, const RECT* a, const RECT* b);
int MulDiv(int number, int numerator, int denominator);

// Bitmaps
#define DIB_RGB_COLORS 0

#pragma pack(push, 2)
// Two-byte packing keeps bfSize at offset 2, as in a .bmp file: 2 + 4 + 2 + 2 + 4 = 14 bytes. With
// default alignment bfSize would move to offset 4 and the struct would grow to 16.
struct BITMAPFILEHEADER {
  WORD bfType;
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  DWORD bfOffBits;
};
#pragma pack(pop)
struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};
typedef BITMAP* LPBITMAP;
// Starts with a BITMAP, so code that needs just the dimensions can read either record through the
// same leading fields.
struct DIBSECTION {
  BITMAP dsBm;
  BITMAPINFOHEADER dsBmih;
  DWORD dsBitfields[3];
  HANDLE dshSection;
  DWORD dsOffset;
};
static_assert(sizeof(BITMAPFILEHEADER) == 14, "BITMAPFILEHEADER layout");

// Raster operations of BitBlt, StretchBlt and PatBlt.
#define SRCCOPY 0x00CC0020
// The third byte of a code is its truth table, built from pattern 0xF0, source 0xCC and target
// 0xAA. SRCPAINT is 0xCC | 0xAA = 0xEE, SRCAND is 0xCC & 0xAA = 0x88 and PATINVERT is 0xF0 ^ 0xAA
// = 0x5A.
#define SRCPAINT 0x00EE0086
#define SRCAND 0x008800C6
#define SRCINVERT 0x00660046
#define NOTSRCCOPY 0x00330008
#define DSTINVERT 0x00550009
#define PATCOPY 0x00F00021
#define PATINVERT 0x005A0049
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062

HDC CreateCompatibleDC(HDC dc);
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);
BOOL DeleteDC(HDC dc);
// The pixels behind `bits` belong to the bitmap, so the pointer must not be used after
// DeleteObject. Rows are padded to four bytes: at 24 bits, 5 pixels fill 15 bytes and take 16.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits);
LONG SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits);
LONG GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID bits);
// With bits null, fills in the header (bit count, masks, image size) of the bitmap's format.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage);
int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage);
int GetObject(HGDIOBJ object, int size, LPVOID buffer);
DWORD GetObjectType(HGDIOBJ object);
// Keep the answer, the object that was selected before, since it has to go back in before the new
// one is deleted.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT type);
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int index);
BOOL BitBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop);
BOOL StretchBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop);
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4
int SetStretchBltMode(HDC dc, int mode);

#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_MEMDC 10

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define SYSTEM_FONT 13
#define DEFAULT_GUI_FONT 17

// Pens and brushes
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_NULL 5
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
struct LOGPEN {
  UINT lopnStyle;
  // A POINT, though a pen has a single width: x holds it and y is unused.
  POINT lopnWidth;
  COLORREF lopnColor;
};
struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  ULONG_PTR lbHatch;
};
HPEN CreatePen(int style, int width, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);
#define BS_PATTERN 3
// Tiles the bitmap's pixels, top-left at the DC's origin.
HBRUSH CreatePatternBrush(HBITMAP bitmap);

// Fonts
#define LF_FACESIZE 32
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
// The pitch sits in the low bits and the family in the high four, so they combine with |:
// VARIABLE_PITCH | FF_SWISS is 0x22.
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0
#define FF_SWISS 0x20
struct LOGFONT {
  // Negative asks for a character height, positive for a cell height that includes internal
  // leading. For 9 points at 96 dots per inch use -MulDiv(9, 96, 72) = -12.
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  // The terminating zero counts, which leaves 31 bytes for the name.
  CHAR lfFaceName[LF_FACESIZE];
};
typedef LOGFONT* LPLOGFONT;
struct TEXTMETRIC {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  CHAR tmFirstChar;
  CHAR tmLastChar;
  CHAR tmDefaultChar;
  CHAR tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                 DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                 DWORD pitchAndFamily, LPCSTR faceName);
HFONT CreateFontIndirect(const LOGFONT* font);
int GetTextCharset(HDC dc);
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
BOOL GetTextExtentPoint32(HDC dc, LPCSTR text, int length, LPSIZE size);

// Drawing
#define TRANSPARENT 1
#define OPAQUE 2
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
COLORREF GetPixel(HDC dc, int x, int y);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
// Starts at the context's current position and moves it to (x, y), so successive calls join up;
// MoveToEx starts a new line elsewhere.
BOOL LineTo(HDC dc, int x, int y);
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int length);

#define DT_TOP 0x0
#define DT_LEFT 0x0
#define DT_CENTER 0x1
#define DT_RIGHT 0x2
#define DT_VCENTER 0x4
#define DT_BOTTOM 0x8
#define DT_WORDBREAK 0x10
#define DT_SINGLELINE 0x20
#define DT_NOCLIP 0x100
// Measures instead of drawing: the rectangle is changed to fit the text, so pass a copy if the
// original is still needed.
#define DT_CALCRECT 0x400
#define DT_NOPREFIX 0x800
#define DT_END_ELLIPSIS 0x8000
int DrawText(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format);

#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMCOLORS 24
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
int GetDeviceCaps(HDC dc, int index);

int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int saved);
