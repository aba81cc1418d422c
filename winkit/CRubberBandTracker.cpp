/*
 * Drives one band through StartTracking, Press, Move and Release, where mTracking says a press may
 * start a band and mBand exists only while one is drawn.
 */
#include "CRubberBandTracker.h"

void CRubberBandTracker::StartTracking(HWND window)
{
  if (mTracking)
    return;
  mTracking = true;
  SetCapture(window);
}

void CRubberBandTracker::Reset()
{
  if (!mBand)
    return;
  mBand->Undraw();
  mBand.reset();
}

void CRubberBandTracker::Press(HWND window, POINT screenPoint)
{
  if (!mTracking || mBand)
    return;
  mBand = std::make_unique<CDragIndicator>(window);
  mBand->Drag(short(screenPoint.x), short(screenPoint.y));
}

void CRubberBandTracker::Move(POINT screenPoint)
{
  if (mBand)
    mBand->Drag(short(screenPoint.x), short(screenPoint.y));
}

bool CRubberBandTracker::Release(POINT screenPoint, RECT& rect)
{
  if (!mBand)
    return false;
  // The corner must reach the release point before the rectangle is read, and Reset destroys the
  // band.
  mBand->Drag(short(screenPoint.x), short(screenPoint.y));
  mBand->GetDrawRect(rect);
  Reset();
  ReleaseCapture();
  mTracking = false;
  return true;
}
