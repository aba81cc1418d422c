/*
 * Draws fills, frames, lines, arrows and bitmaps on a caller's device context, with a font and
 * brushes shared by all callers. The rectangle routines widen their rect through Inclusive before
 * handing it to the platform. Initialize creates the shared objects once; GetFont calls it itself,
 * while the black frame needs it to have run already.
 */
#include "UDrawingUtils.h"

#include <cmath>

namespace {

// Rects of the platform leave out their right and bottom edges; these routines include them.
CRect Inclusive(const RECT* rect)
{
  // A rect from 10 to 19 becomes 10 to 20, so the platform's fill still reaches pixel 19.
  return CRect(rect->left, rect->top, rect->right + 1, rect->bottom + 1);
}

// The sine and cosine of a right angle are not exact: a remainder below a millionth is
// noise, not a fraction to cut off.
LONG Truncate(double value)
{
  // A value of -11.9999999999 is first rounded to -12; cutting it off directly would give -11.
  return LONG(std::trunc(std::nearbyint(value * 1e6) / 1e6));
}

}  // namespace

bool UDrawingUtils::Initialize()
{
  if (sInitialized)
    return false;
  sFont.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GetDefaultCharSet(), OUT_DEFAULT_PRECIS,
                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
  sBlackBrush.CreateSolidBrush(0);
  sLightYellowBrush.CreateSolidBrush(0x80FFFF);
  sInitialized = true;
  return true;
}

unsigned char UDrawingUtils::GetDefaultCharSet()
{
  HWND desktop = GetDesktopWindow();
  HDC dc = GetDC(desktop);
  auto charSet = static_cast<unsigned char>(GetTextCharset(dc));
  ReleaseDC(desktop, dc);
  return charSet;
}

CFont* UDrawingUtils::GetFont()
{
  Initialize();
  return &sFont;
}

void UDrawingUtils::FillRect(CDC* dc, RECT* rect, unsigned long colour)
{
  CRect area = Inclusive(rect);
  dc->FillSolidRect(&area, COLORREF(colour));
}

void UDrawingUtils::FillRect(CDC* dc, RECT* rect, CBrush* brush)
{
  if (!brush)
    return;
  CRect area = Inclusive(rect);
  dc->FillRect(&area, brush);
}

void UDrawingUtils::FrameRect(CDC* dc, RECT* rect, CBrush* brush)
{
  if (!brush)
    return;
  CRect area = Inclusive(rect);
  dc->FrameRect(&area, brush);
}

void UDrawingUtils::FrameRect(CDC* dc, RECT* rect)
{
  FrameRect(dc, rect, &sBlackBrush);
}

void UDrawingUtils::Line(CDC* dc, POINT& from, POINT& to)
{
  dc->MoveTo(from);
  dc->LineTo(to);
}

void UDrawingUtils::LineWithArrow(CDC* dc, POINT& from, POINT& to, int size)
{
  Line(dc, from, to);
  double angle = std::atan2(double(to.y - from.y), double(to.x - from.x));
  double cosine = std::cos(angle), sine = std::sin(angle);
  int half = size / 2;
  // The head is laid out pointing right with its tip at the origin, then turned by the line's
  // angle and moved to `to`. For size 10 and a line straight down the screen, corner (-10, 5)
  // turns to (-5, -10), which lies above the tip.
  const double corners[3][2] = {{0, 0}, {double(-size), double(half)}, {double(-size), double(-half)}};
  POINT head[3];
  for (int i = 0; i < 3; ++i) {
    double x = corners[i][0], y = corners[i][1];
    head[i].x = Truncate(x * cosine - y * sine) + to.x;
    head[i].y = Truncate(x * sine + y * cosine) + to.y;
  }
  dc->Polygon(head, 3);
}

void UDrawingUtils::DrawBitmap(CDC* dc, CBitmap* bitmap, short x, short y)
{
  BITMAP info{};
  if (!bitmap || !bitmap->GetBitmap(&info))
    return;
  CDC memory;
  memory.CreateCompatibleDC(dc);
  CBitmap* previous = memory.SelectObject(bitmap);
  // Halves are rounded down: a bitmap 5 pixels wide centred on x = 20 starts at 18.
  dc->BitBlt(x - info.bmWidth / 2, y - info.bmHeight / 2, info.bmWidth, info.bmHeight, &memory, 0, 0, SRCCOPY);
  // Frees the caller's bitmap from the memory context before that context is destroyed.
  memory.SelectObject(previous);
}

void UDrawingUtils::Refresh(CWnd* window)
{
  if (window)
    window->Invalidate(FALSE);
}

POINT UDrawingUtils::TranslatePoint(RealPoint& point)
{
  // Cuts towards zero: 2.9 becomes 2 and -2.9 becomes -2.
  return POINT{LONG(std::trunc(point.x)), LONG(std::trunc(point.y))};
}

RealPoint UDrawingUtils::TranslatePoint(POINT& point)
{
  return RealPoint{double(point.x), double(point.y)};
}

bool UDrawingUtils::Equal(RealPoint& a, RealPoint& b)
{
  return a.x == b.x && a.y == b.y;
}
