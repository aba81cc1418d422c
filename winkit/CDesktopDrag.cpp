/*
 * Feeds mouse messages, converted to screen coordinates, to a tracker that is pressed on the
 * desktop window, and drops the rectangle it yields.
 */
#include "CDesktopDrag.h"

BEGIN_MESSAGE_MAP(CDesktopDrag, CWnd)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CDesktopDrag::~CDesktopDrag()
{
  // The tracker is reset while the window it was started on still exists.
  Reset();
  DestroyWindow();
}

void CDesktopDrag::StartTracking()
{
  mTracker.StartTracking(GetSafeHwnd());
}

void CDesktopDrag::Reset()
{
  mTracker.Reset();
}

void CDesktopDrag::OnLButtonDown(UINT, CPoint point)
{
  ClientToScreen(&point);
  mTracker.Press(::GetDesktopWindow(), point);
}

void CDesktopDrag::OnMouseMove(UINT, CPoint point)
{
  ClientToScreen(&point);
  mTracker.Move(point);
}

void CDesktopDrag::OnLButtonUp(UINT, CPoint point)
{
  ClientToScreen(&point);
  RECT ignored;
  mTracker.Release(point, ignored);
}
