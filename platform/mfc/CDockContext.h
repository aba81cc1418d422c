// What a control bar's drags do: move the bar to another side of its frame or float it
// (StartDrag), switch between docked and floating (ToggleDocking), and resize the floating
// frame from its edges and corners (StartResize).
#pragma once

#include "CRect.h"

class CControlBar;
class CFrameWnd;
class CDockBar;

class CDockContext {
public:
  explicit CDockContext(CControlBar* bar);
  CDockContext(const CDockContext&) = delete;
  CDockContext& operator=(const CDockContext&) = delete;
  virtual ~CDockContext() = default;

  // From the point on the screen where the button went down, until it goes up.
  virtual void StartDrag(CPoint point);
  virtual void ToggleDocking();
  virtual void StartResize(int hitTest, CPoint point);

  CControlBar* m_pBar;
  CFrameWnd* m_pDockSite;
  // The rectangles the drag shows, on the screen: docked along a side, and as floating frame.
  CRect m_rectDragHorz;
  CRect m_rectDragVert;
  CRect m_rectFrameDragHorz;
  CRect m_rectFrameDragVert;
  CPoint m_ptLast;
  BOOL m_bDragging = FALSE;
  // The edge or corner of the floating frame being dragged (HT codes), HTNOWHERE otherwise.
  int m_nHitTest = 0;
  // Where the bar went the last time it docked, and where it floated.
  UINT m_uMRUDockID = 0;
  CPoint m_ptMRUFloatPos;

private:
  // The dock bar that takes the bar when the pointer is there, or null to float.
  CDockBar* DockBarAt(CPoint point) const;
  void DrawDragRect(const CRect& rect);
};
