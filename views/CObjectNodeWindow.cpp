/*
 * Paints the child displays that are nodes and turns mouse messages into a drag of one of them. A
 * press offers its point to the children in order until one returns an indicator; mDraggedNode and
 * mIndicator then hold the drag's state, and moves and the release go to that node. The window
 * owns the indicator and keeps at most one. A drag ends in OnLButtonUp, which runs the node's
 * action, or in OnCaptureChanged, which does not.
 */
#include "CObjectNodeWindow.h"

BEGIN_MESSAGE_MAP(CObjectNodeWindow, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_CAPTURECHANGED()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CObjectNodeWindow::~CObjectNodeWindow()
{
  // The nodes go while this class's handle operations still run.
  SetObject(nullptr);
  // Frees the indicator of a drag that neither a release nor a lost capture has ended.
  delete mIndicator;
}

void CObjectNodeWindow::Draw(CDC* dc)
{
  DrawBackground(dc);
  DrawDisplays(dc);
}

void CObjectNodeWindow::DrawDisplays(CDC* dc)
{
  for (int i = 0; i < GetChildDisplayCount(); ++i)
    DrawDisplay(dc, GetChildDisplay(i), GetXScale(), GetYScale(), GetXOrigin(), GetYOrigin());
}

void CObjectNodeWindow::DrawDisplay(CDC* dc, CObjectDisplay* display, double xScale, double yScale, int xOrigin,
                                    int yOrigin)
{
  if (auto* node = dynamic_cast<CObjectNode*>(display))
    node->Draw(dc, xScale, yScale, xOrigin, yOrigin);
}

CObjectNode* CObjectNodeWindow::DragDisplay(CPoint& point, double xScale, double yScale, int xOrigin, int yOrigin)
{
  for (int i = 0; i < GetChildDisplayCount(); ++i) {
    // A child that is not a node casts to null, which StartDragging refuses, so the search goes on
    // to the next one.
    auto* node = dynamic_cast<CObjectNode*>(GetChildDisplay(i));
    if (StartDragging(node, point, xScale, yScale, xOrigin, yOrigin))
      return node;
  }
  return nullptr;
}

bool CObjectNodeWindow::StartDragging(CObjectNode* node, CPoint& point, double xScale, double yScale, int xOrigin,
                                      int yOrigin)
{
  if (!node)
    return false;
  // The member is about to be overwritten, so an indicator still held from before is deleted
  // first.
  DropIndicator();
  mIndicator = node->StartDragging(point, xScale, yScale, xOrigin, yOrigin);
  return mIndicator != nullptr;
}

bool CObjectNodeWindow::ProcessDragging(CObjectNode* node, CPoint& point, double xScale, double yScale, int xOrigin,
                                        int yOrigin)
{
  if (!node)
    return false;
  node->ProcessDragging(mIndicator, point, xScale, yScale, xOrigin, yOrigin);
  return true;
}

bool CObjectNodeWindow::StopDragging(CObjectNode* node, CPoint& point, double xScale, double yScale, int xOrigin,
                                     int yOrigin)
{
  if (!node)
    return false;
  node->StopDragging(mIndicator, point, xScale, yScale, xOrigin, yOrigin);
  // The action reads the same indicator that StopDragging has just updated or examined, so it is
  // deleted only after both calls.
  node->DragAction(mIndicator, xScale, yScale, xOrigin, yOrigin);
  DropIndicator();
  return true;
}

void CObjectNodeWindow::DropIndicator()
{
  delete mIndicator;
  mIndicator = nullptr;
}

CObjectDisplay* CObjectNodeWindow::CreateChildDisplay(CPersistObject* object)
{
  return object ? new CObjectNode(this) : nullptr;
}

long CObjectNodeWindow::CreateChildDisplayHandle(CObjectDisplay* child, CPersistObject*, int)
{
  return reinterpret_cast<long>(child);
}

long CObjectNodeWindow::GetChildDisplayHandle(CObjectDisplay* child)
{
  return reinterpret_cast<long>(child);
}

void CObjectNodeWindow::Redraw()
{
  InvalidateRect(nullptr, FALSE);
}

void CObjectNodeWindow::OnPaint()
{
  // CPaintDC validates the update region; without it Windows would keep sending WM_PAINT.
  CPaintDC dc(this);
  Draw(&dc);
}

void CObjectNodeWindow::OnLButtonDown(UINT flags, CPoint point)
{
  mDraggedNode = DragDisplay(point, GetXScale(), GetYScale(), GetXOrigin(), GetYOrigin());
  if (mDraggedNode)
    SetCapture();
  CWnd::OnLButtonDown(flags, point);
}

void CObjectNodeWindow::OnMouseMove(UINT flags, CPoint point)
{
  if (mDraggedNode)
    ProcessDragging(mDraggedNode, point, GetXScale(), GetYScale(), GetXOrigin(), GetYOrigin());
  CWnd::OnMouseMove(flags, point);
}

void CObjectNodeWindow::OnLButtonUp(UINT flags, CPoint point)
{
  if (mDraggedNode) {
    StopDragging(mDraggedNode, point, GetXScale(), GetYScale(), GetXOrigin(), GetYOrigin());
    // ReleaseCapture sends WM_CAPTURECHANGED before it returns. With the node already cleared,
    // OnCaptureChanged does not take this normal end for a lost drag.
    mDraggedNode = nullptr;
    ReleaseCapture();
  }
  CWnd::OnLButtonUp(flags, point);
}

void CObjectNodeWindow::OnLButtonDblClk(UINT flags, CPoint point)
{
  CWnd::OnLButtonDblClk(flags, point);
}

void CObjectNodeWindow::OnCaptureChanged(CWnd* window)
{
  if (mDraggedNode && window != this) {
    // The indicator is refreshed while it still exists, then deleted. Neither StopDragging nor
    // DragAction runs on this path.
    if (mIndicator)
      mIndicator->Refresh(false);
    DropIndicator();
    mDraggedNode = nullptr;
  }
  CWnd::OnCaptureChanged(window);
}

void CObjectNodeWindow::OnDestroy()
{
  SetObject(nullptr);
  CWnd::OnDestroy();
}
