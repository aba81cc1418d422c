/*
 * Grabs an area of the screen into a DIB-section frame. The capture kind decides the area's origin
 * and size, which are worked out anew for each Capture, and a size of 0 means there is nothing to
 * grab. Capture drops a frame that no longer fits, copies the screen, draws the cursor if wanted
 * and paints the rest of the frame white. Unless a frame size is set, the frame is the area
 * rounded up to multiples of 8.
 */
#include "CScreenCapture.h"

namespace {

unsigned short RoundUpTo8(unsigned short value)
{
  // 13 becomes 20 / 8 * 8 = 16; 65530 would become 65536, which is 0 in 16 bits.
  unsigned rounded = (value + 7u) / 8u * 8u;
  // The largest multiple of 8 that a 16-bit size holds.
  return (unsigned short)(rounded > 0xFFFFu ? 0xFFF8u : rounded);
}

// A fixed rectangle's edge on one axis: kept when the rectangle fits, else moved in from
// the far edge of the screen.
unsigned short RectangleOrigin(unsigned short origin, unsigned short size, unsigned short screen)
{
  if (unsigned(origin) + size <= screen)
    return origin;
  // On a screen 1920 wide, a rectangle of 800 at 1500 would end at 2300, so it starts at 1120
  // instead.
  return size <= screen ? (unsigned short)(screen - size) : 0;
}

unsigned short RectangleSize(unsigned short size, unsigned short screen)
{
  // A size of 0, or one at least as large as the screen, means the whole screen.
  return size && size < screen ? size : screen;
}

// The edge of a rectangle centred on the cursor, kept on the screen.
unsigned short CentredOrigin(int cursor, unsigned short size, unsigned short screen)
{
  // With a size of 800 on a 1920 screen, cursor 1000 gives 600, cursor 1700 gives 1120 and cursor
  // 200 gives 0. The size must not exceed the screen, which RectangleSize ensures for the callers.
  int half = size / 2;
  if (cursor + half > int(screen))
    return (unsigned short)(screen - size);
  if (cursor < half)
    return 0;
  return (unsigned short)(cursor - half);
}

EColorFormat ScreenColour(HDC dc)
{
  switch (GetDeviceCaps(dc, BITSPIXEL)) {
  case 16:
    return colorRgb565;
  case 24:
    return colorRgb24;
  case 32:
    return colorRgb32;
  default:
    return colorNone;
  }
}

} // namespace

CScreenCapture::CScreenCapture()
    : mScreenWidth((unsigned short)GetSystemMetrics(SM_CXSCREEN)),
      mScreenHeight((unsigned short)GetSystemMetrics(SM_CYSCREEN))
{
  mColor = ScreenColour(mDesktopDc);
}

void CScreenCapture::SetCapture(EScreenCapture kind)
{
  mKind = kind;
  // With the stored sizes cleared, GetBitmapWidth and GetBitmapHeight follow the new area again.
  mWidth = 0;
  mHeight = 0;
  if (kind == kCaptureWindow && !mWindow)
    SetWindow(GetForegroundWindow());
}

void CScreenCapture::SetWindow(HWND window)
{
  mWindow = window;
  RECT rect;
  // The size recorded here is the one GetWidth and GetHeight later hold the window against; if the
  // window cannot be measured, the former size stays.
  if (GetWindowRect(&rect)) {
    mCaptureWidth = (unsigned short)(rect.right - rect.left);
    mCaptureHeight = (unsigned short)(rect.bottom - rect.top);
  }
}

void CScreenCapture::SetWidth(unsigned short width)
{
  mWidth = 0;
  mCaptureWidth = width;
}

void CScreenCapture::SetHeight(unsigned short height)
{
  mHeight = 0;
  mCaptureHeight = height;
}

bool CScreenCapture::GetWindowRect(RECT* rect)
{
  return mWindow && ::GetWindowRect(mWindow, rect);
}

unsigned short CScreenCapture::GetX()
{
  switch (mKind) {
  case kCaptureRectangle:
    return mCaptureWidth && mCaptureHeight ? RectangleOrigin(mX, mCaptureWidth, mScreenWidth) : 0;
  case kCaptureWindow: {
    RECT rect;
    // A window hanging over the left edge is taken from 0, since -8 would turn into 65528 in 16
    // bits.
    return GetWindowRect(&rect) && rect.left >= 0 ? (unsigned short)rect.left : 0;
  }
  case kCaptureFollowCursor: {
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    return CentredOrigin(cursor.x, GetWidth(), mScreenWidth);
  }
  default:
    return 0;
  }
}

unsigned short CScreenCapture::GetY()
{
  switch (mKind) {
  case kCaptureRectangle:
    return mCaptureWidth && mCaptureHeight ? RectangleOrigin(mY, mCaptureHeight, mScreenHeight) : 0;
  case kCaptureWindow: {
    RECT rect;
    return GetWindowRect(&rect) && rect.top >= 0 ? (unsigned short)rect.top : 0;
  }
  case kCaptureFollowCursor: {
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    return CentredOrigin(cursor.y, GetHeight(), mScreenHeight);
  }
  default:
    return 0;
  }
}

unsigned short CScreenCapture::GetWidth()
{
  switch (mKind) {
  case kCaptureScreen:
    return mScreenWidth;
  case kCaptureRectangle:
  case kCaptureFollowCursor:
    return RectangleSize(mCaptureWidth, mScreenWidth);
  case kCaptureWindow: {
    RECT rect;
    // A minimised or vanished window has no area to grab, so Capture returns false for it.
    if (IsIconic(mWindow) || !GetWindowRect(&rect))
      return 0;
    // The width stays as recorded while the window is that wide or narrower, which keeps the frame
    // size steady; a window grown beyond it gives 0.
    return rect.right - rect.left <= mCaptureWidth ? mCaptureWidth : 0;
  }
  default:
    return 0;
  }
}

unsigned short CScreenCapture::GetHeight()
{
  switch (mKind) {
  case kCaptureScreen:
    return mScreenHeight;
  case kCaptureRectangle:
  case kCaptureFollowCursor:
    return RectangleSize(mCaptureHeight, mScreenHeight);
  case kCaptureWindow: {
    RECT rect;
    if (IsIconic(mWindow) || !GetWindowRect(&rect))
      return 0;
    return rect.bottom - rect.top <= mCaptureHeight ? mCaptureHeight : 0;
  }
  default:
    return 0;
  }
}

unsigned short CScreenCapture::GetBitmapWidth()
{
  return mWidth ? mWidth : RoundUpTo8(GetWidth());
}

unsigned short CScreenCapture::GetBitmapHeight()
{
  return mHeight ? mHeight : RoundUpTo8(GetHeight());
}

void CScreenCapture::FitFrame()
{
  BITMAP frame;
  // GetBuffer hands back an existing frame whatever its size, so one that no longer matches is
  // dropped first.
  if (mBitmap && (GetObject(mBitmap, sizeof frame, &frame) != int(sizeof frame) ||
                  frame.bmWidth != GetBitmapWidth() || frame.bmHeight != GetBitmapHeight()))
    ResetBuffer();
}

bool CScreenCapture::Capture()
{
  const unsigned short width = GetWidth(), height = GetHeight();
  if (!width || !height)
    return false;
  FitFrame();
  if (!GetBuffer())
    return false;
  const int x = GetX(), y = GetY();
  // GDI draws only into a selected bitmap. The section is taken out again at the end, as the frame
  // is kept unselected between captures.
  HGDIOBJ previous = SelectObject(mDc, mBitmap);
  bool grabbed = BitBlt(mDc, 0, 0, width, height, mDesktopDc, x, y, SRCCOPY);
  if (grabbed && mWantCursor)
    DrawCursor(x, y);
  const int frameWidth = GetBitmapWidth(), frameHeight = GetBitmapHeight();
  // The right and bottom strips that rounding adds: an area 1366 wide in a frame of 1368 leaves 2
  // columns. They are filled after the cursor is drawn, so any part of it reaching into them is
  // covered.
  const RECT padding[] = {{width, 0, frameWidth, frameHeight}, {0, height, frameWidth, frameHeight}};
  for (const RECT& strip : padding)
    if (strip.right > strip.left && strip.bottom > strip.top)
      FillRect(mDc, &strip, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SelectObject(mDc, previous);
  return grabbed;
}

void CScreenCapture::DrawCursor(int x, int y)
{
  POINT position;
  HCURSOR cursor = GetCursorPos(&position) ? GetCurrentCursor() : nullptr;
  ICONINFO icon;
  if (!cursor || !GetIconInfo(cursor, &icon))
    return;
  // The hot spot is the point inside the image that sits at the cursor position. With the cursor
  // at 500, a hot spot of 4 and an area starting at 300, the image goes to 196 in the frame.
  DrawIcon(mDc, position.x - int(icon.xHotspot) - x, position.y - int(icon.yHotspot) - y, cursor);
  // GetIconInfo makes new bitmaps that the caller owns; without these calls each capture would
  // leak them.
  DeleteObject(icon.hbmMask);
  DeleteObject(icon.hbmColor);
}

HCURSOR CScreenCapture::GetCurrentCursor()
{
  CURSORINFO shown{};
  shown.cbSize = sizeof shown;
  // GetCursorInfo reports the cursor shown on the screen, whichever program set it, while
  // GetCursor knows only the calling thread's own and so serves as the fallback.
  if (GetCursorInfo(&shown) && shown.hCursor)
    return shown.hCursor;
  return GetCursor();
}
