/*
 * Moves a drag indicator across a window by erasing it, updating it and drawing it again. Window
 * points are converted to canvas points first and then passed to the virtual methods, which a
 * derived class fills in. Since drawing twice erases, mShown has to match what is on the window,
 * and Refresh is where both change.
 */
#include "CNodeDragIndicator.h"

#include <cmath>
#include <cstdlib>

namespace {

const double kCloseDistance = 4;

}  // namespace

CNodeDragIndicator::CNodeDragIndicator(CWnd* window, double xScale, double yScale, int xOrigin, int yOrigin)
  : mWindow(window), mXScale(xScale), mYScale(yScale), mXOrigin(xOrigin), mYOrigin(yOrigin)
{
}

RealPoint CNodeDragIndicator::TranslatePoint(POINT& point)
{
  // Both scales must be non-zero.
  return RealPoint{(point.x - mXOrigin) / mXScale, (point.y - mYOrigin) / mYScale};
}

POINT CNodeDragIndicator::TranslatePoint(RealPoint& point)
{
  // Floor is needed because a cast truncates towards zero: -2.6 becomes floor(-2.1) = -3, where
  // the cast alone would give -2.
  return POINT{LONG(std::floor(point.x * mXScale + mXOrigin + 0.5)), LONG(std::floor(point.y * mYScale + mYOrigin + 0.5))};
}

bool CNodeDragIndicator::StartDrag(POINT& point)
{
  RealPoint canvas = TranslatePoint(point);
  return StartDragSelf(canvas);
}

bool CNodeDragIndicator::EndDrag(POINT& point)
{
  RealPoint canvas = TranslatePoint(point);
  return EndDrag(canvas);
}

bool CNodeDragIndicator::EndDrag(RealPoint&)
{
  if (mDragType == dragNone)
    return false;
  Refresh(false);
  return true;
}

void CNodeDragIndicator::Process(POINT& point)
{
  RealPoint canvas = TranslatePoint(point);
  Process(canvas);
}

void CNodeDragIndicator::Process(RealPoint& point)
{
  if (mDragType == dragNone)
    return;
  Refresh(false);
  // mCurrentPoint still holds the previous position here, so a derived class can work out the
  // movement.
  ProcessSelf(point);
  mCurrentPoint = point;
  Refresh(true);
}

void CNodeDragIndicator::Refresh(bool show)
{
  // A repeated request must not draw, or it would toggle the indicator off.
  if (show == mShown)
    return;
  if (CDC* dc = mWindow ? mWindow->GetDC() : nullptr) {
    Draw(dc);
    mWindow->ReleaseDC(dc);
  }
  mShown = show;
}

bool CNodeDragIndicator::CloseTo(POINT& a, POINT& b)
{
  return std::abs(a.x - b.x) <= kCloseDistance && std::abs(a.y - b.y) <= kCloseDistance;
}

// The distance is in canvas units, so at a scale of 2 it spans 8 pixels. Each axis is tested
// separately: (4, 4) is still close.
bool CNodeDragIndicator::CloseTo(RealPoint& a, RealPoint& b)
{
  return std::fabs(a.x - b.x) <= kCloseDistance && std::fabs(a.y - b.y) <= kCloseDistance;
}
