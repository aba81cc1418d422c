/*
 * Draws a focus rectangle straight onto the display. A move has to undraw with the old corners
 * before it stores the new ones, or the old outline would stay on the screen; mDrawn keeps a
 * second Draw from erasing it.
 */
#include "CDragIndicator.h"

#include <algorithm>

CDragIndicator::CDragIndicator(HWND window) : mWindow(window), mDc(CreateDC("DISPLAY", nullptr, nullptr, nullptr)) {}

CDragIndicator::~CDragIndicator()
{
  if (mDc)
    DeleteDC(mDc);
}

void CDragIndicator::Drag(short x, short y)
{
  if (!mActive) {
    mX1 = x;
    mY1 = y;
    mX2 = x;
    mY2 = y;
    mActive = true;
    return;
  }
  Undraw();
  mX2 = x;
  mY2 = y;
  Draw();
}

void CDragIndicator::Move(short x1, short y1, short x2, short y2)
{
  Undraw();
  mX1 = x1;
  mY1 = y1;
  mX2 = x2;
  mY2 = y2;
  mActive = true;
  Draw();
}

void CDragIndicator::Draw()
{
  RECT rect;
  if (mDrawn || !GetDrawRect(rect))
    return;
  mDrawn = mDc && DrawFocusRect(mDc, &rect);
}

void CDragIndicator::Undraw()
{
  RECT rect;
  if (!mDrawn || !GetDrawRect(rect))
    return;
  // Inverting the same rectangle again erases it.
  DrawFocusRect(mDc, &rect);
  mDrawn = false;
}

bool CDragIndicator::GetDrawRect(RECT& rect) const
{
  if (!mActive)
    return false;
  // Dragging up or left puts the second corner before the first: (50, 40) to (10, 90) gives left
  // 10, top 40, right 50, bottom 90.
  rect = RECT{std::min(mX1, mX2), std::min(mY1, mY2), std::max(mX1, mX2), std::max(mY1, mY2)};
  return true;
}
