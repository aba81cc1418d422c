// What follows a drag on a node canvas, in canvas coordinates: window points are canvas
// points times the scale plus the origin. A derived indicator starts its drag (setting the
// drag type), follows the pointer and draws itself so that drawing it twice erases it.
#pragma once

#include "CWnd.h"
#include "DragT.h"
#include "RealPoint.h"

class CNodeDragIndicator {
public:
  CNodeDragIndicator(CWnd* window, double xScale, double yScale, int xOrigin, int yOrigin);
  CNodeDragIndicator(const CNodeDragIndicator&) = delete;
  CNodeDragIndicator& operator=(const CNodeDragIndicator&) = delete;
  virtual ~CNodeDragIndicator() = default;

  virtual bool StartDragSelf(RealPoint&) { return false; }
  // False when no drag is in progress; otherwise hides the indicator.
  virtual bool EndDrag(RealPoint& point);
  virtual void ProcessSelf(RealPoint&) {}
  virtual void Draw(CDC*) {}

  RealPoint TranslatePoint(POINT& point);
  // Rounded to the nearest pixel, for negative coordinates too.
  POINT TranslatePoint(RealPoint& point);
  bool StartDrag(POINT& point);
  bool EndDrag(POINT& point);
  void Process(POINT& point);
  // While a drag is in progress: hides the indicator, moves it to the point, shows it again.
  void Process(RealPoint& point);
  // Draws the indicator on the window when that changes whether it is shown.
  void Refresh(bool show);
  // Both distances at most 4.
  static bool CloseTo(POINT& a, POINT& b);
  static bool CloseTo(RealPoint& a, RealPoint& b);

  DragT GetDragType() const { return mDragType; }
  RealPoint GetCurrentPoint() const { return mCurrentPoint; }
  bool IsShown() const { return mShown; }

protected:
  CWnd* mWindow;
  RealPoint mCurrentPoint{0, 0};
  DragT mDragType = dragNone;
  bool mShown = false;
  double mXScale;
  double mYScale;
  int mXOrigin;
  int mYOrigin;
};
