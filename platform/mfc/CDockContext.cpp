/*
 * Runs the mouse drags of a control bar and hands the outcome to the dock site, the frame that
 * docks or floats it. StartDrag keeps four candidate rectangles moving with the pointer, draws the
 * one that fits the place under it, and acts only when the button is released. StartResize instead
 * resizes the floating frame live, asking the bar at each move which size it can really take. Both
 * track the pointer in a nested call that returns when the drag is over.
 */
#include "CDockContext.h"

#include "CControlBar.h"
#include "CFrameWnd.h"
#include "CMiniDockFrameWnd.h"

#include <algorithm>

namespace {

// The order decides where zones overlap near the frame's corners: top and bottom win over left and
// right.
const UINT kDockBars[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT};
// How far into the frame an empty side still takes a bar.
const int kDockZone = 24;
const int kDragFrame = 3;

CSize FrameAround(CSize client)
{
  return CSize(client.cx + 2 * CMiniDockFrameWnd::kBorder,
               client.cy + 2 * CMiniDockFrameWnd::kBorder + GetSystemMetrics(SM_CYSMCAPTION));
}

bool IsCorner(int hitTest)
{
  return hitTest == HTTOPLEFT || hitTest == HTTOPRIGHT || hitTest == HTBOTTOMLEFT || hitTest == HTBOTTOMRIGHT;
}

}  // namespace

// The dock site is copied here once, so the bar's own must be set before the context is made; with
// a null one, dragging and toggling do nothing.
CDockContext::CDockContext(CControlBar* bar) : m_pBar(bar), m_pDockSite(bar->m_pDockSite) {}

CDockBar* CDockContext::DockBarAt(CPoint point) const
{
  if (!m_pDockSite)
    return nullptr;
  for (UINT id : kDockBars) {
    // The cast relies on these ids belonging to dock bars alone.
    auto* dockBar = static_cast<CDockBar*>(m_pDockSite->GetControlBar(id));
    // The side must be one the bar allows: both styles have to share an alignment bit.
    if (!dockBar || !(m_pBar->m_dwDockStyle & dockBar->m_dwStyle & CBRS_ALIGN_ANY))
      continue;
    CRect zone;
    dockBar->GetWindowRect(&zone);
    // An empty top side with top and bottom both at 100 becomes a zone from 100 to 124; a side
    // already deeper than that keeps its size.
    if (dockBar->m_dwStyle & CBRS_ALIGN_TOP)
      zone.bottom = std::max(zone.bottom, zone.top + kDockZone);
    else if (dockBar->m_dwStyle & CBRS_ALIGN_BOTTOM)
      zone.top = std::min(zone.top, zone.bottom - kDockZone);
    else if (dockBar->m_dwStyle & CBRS_ALIGN_LEFT)
      zone.right = std::max(zone.right, zone.left + kDockZone);
    else
      zone.left = std::min(zone.left, zone.right - kDockZone);
    if (zone.PtInRect(point))
      return dockBar;
  }
  return nullptr;
}

// A frame of halftone on the dock site, drawn and taken away alike.
void CDockContext::DrawDragRect(const CRect& rect)
{
  CRect site;
  m_pDockSite->GetWindowRect(&site);
  CRect local = rect;
  // A window DC counts from the window's top left corner, so screen coordinates are shifted by it.
  local.OffsetRect(-site.left, -site.top);
  CWindowDC dc(m_pDockSite);
  CBrush* old = dc.SelectObject(CDC::GetHalftoneBrush());
  dc.PatBlt(local.left, local.top, local.Width(), kDragFrame, PATINVERT);
  dc.PatBlt(local.left, local.bottom - kDragFrame, local.Width(), kDragFrame, PATINVERT);
  // The side strips leave out the corners already covered by the top and bottom ones. Inverting a
  // pixel twice would restore it and leave a hole in the frame.
  dc.PatBlt(local.left, local.top + kDragFrame, kDragFrame, local.Height() - 2 * kDragFrame, PATINVERT);
  dc.PatBlt(local.right - kDragFrame, local.top + kDragFrame, kDragFrame, local.Height() - 2 * kDragFrame, PATINVERT);
  dc.SelectObject(old);
}

void CDockContext::StartDrag(CPoint point)
{
  if (!m_pDockSite)
    return;
  m_bDragging = TRUE;
  m_nHitTest = HTNOWHERE;
  m_ptLast = point;
  CRect rect;
  m_pBar->GetWindowRect(&rect);
  m_rectDragHorz = CRect(rect.TopLeft(), m_pBar->CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK));
  m_rectDragVert = CRect(rect.TopLeft(), m_pBar->CalcDynamicLayout(-1, LM_VERTDOCK));
  CSize floating = FrameAround(m_pBar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH));
  // A floating bar is measured by its small frame, so that the outline starts where that frame
  // stands.
  CRect frame = rect;
  if (m_pBar->IsFloating())
    m_pBar->GetParentFrame()->GetWindowRect(&frame);
  m_rectFrameDragHorz = m_rectFrameDragVert = CRect(frame.TopLeft(), floating);

  CDockBar* target = DockBarAt(point);
  auto shown = [&](CDockBar* dockBar) {
    if (!dockBar)
      return m_rectFrameDragHorz;
    return dockBar->IsHorizontal() ? m_rectDragHorz : m_rectDragVert;
  };
  CRect drawn = shown(target);
  DrawDragRect(drawn);
  bool dropped = false;
  ::QzTrackPointer(m_pBar->m_hWnd, [&](UINT message, POINT screen) {
    CPoint pointer(screen);
    CSize move = pointer - m_ptLast;
    m_ptLast = pointer;
    // All four move together, so whichever is shown next is already at the pointer, and the
    // floating one gives the drop position.
    for (CRect* dragged : {&m_rectDragHorz, &m_rectDragVert, &m_rectFrameDragHorz, &m_rectFrameDragVert})
      dragged->OffsetRect(move);
    target = DockBarAt(pointer);
    // Drawing the old rectangle a second time erases it. This comes before the test for the end,
    // so no outline stays on the screen.
    DrawDragRect(drawn);
    if (message != WM_MOUSEMOVE) {
      // Ending in any way other than a button release leaves the bar where it was.
      dropped = message == WM_LBUTTONUP;
      return false;
    }
    drawn = shown(target);
    DrawDragRect(drawn);
    return true;
  });
  m_bDragging = FALSE;
  if (!dropped)
    return;
  if (target)
    m_pDockSite->DockControlBar(m_pBar, UINT(target->GetDlgCtrlID()));
  else
    m_pDockSite->FloatControlBar(m_pBar, m_rectFrameDragHorz.TopLeft());
}

void CDockContext::ToggleDocking()
{
  if (!m_pDockSite)
    return;
  if (m_pBar->IsFloating()) {
    m_pDockSite->DockControlBar(m_pBar, m_uMRUDockID);
    return;
  }
  CPoint position = m_ptMRUFloatPos;
  // The origin stands for no remembered position. A bar at (200, 90) then floats at (220, 110).
  if (position == CPoint(0, 0)) {
    CRect rect;
    m_pBar->GetWindowRect(&rect);
    position = rect.TopLeft() + CSize(20, 20);
  }
  m_pDockSite->FloatControlBar(m_pBar, position);
}

void CDockContext::StartResize(int hitTest, CPoint point)
{
  // The cast holds only for a floating bar, so the pointer is not used before the test below.
  auto* frame = static_cast<CMiniDockFrameWnd*>(m_pBar->GetParentFrame());
  if (!m_pBar->IsFloating() || !frame)
    return;
  m_bDragging = FALSE;
  m_nHitTest = hitTest;
  m_ptLast = point;
  // The frame around an empty client area is just borders and caption, the difference between
  // window and client sizes.
  CSize nonClient = FrameAround(CSize(0, 0));
  int length = -1;
  DWORD lengthMode = LM_HORZ;
  ::QzTrackPointer(m_pBar->m_hWnd, [&](UINT message, POINT screen) {
    if (message != WM_MOUSEMOVE)
      return false;
    CRect rect;
    frame->GetWindowRect(&rect);
    // Set afresh at each move, so an edge that the bar leaves alone in a corner drag keeps its
    // place.
    m_rectFrameDragHorz = rect;
    CSize size;
    if (IsCorner(m_nHitTest)) {
      // The bar reads the pointer and moves the frame's free corner itself.
      size = m_pBar->CalcDynamicLayout(-1, LM_HORZ);
      if (m_nHitTest == HTTOPLEFT || m_nHitTest == HTBOTTOMLEFT)
        rect.left = m_rectFrameDragHorz.left;
      if (m_nHitTest == HTTOPLEFT || m_nHitTest == HTTOPRIGHT)
        rect.top = m_rectFrameDragHorz.top;
    } else if (m_nHitTest == HTLEFT || m_nHitTest == HTRIGHT) {
      // With the left edge at 100, the pointer at 400 and 8 of border, the bar is offered 292.
      length = (m_nHitTest == HTRIGHT ? screen.x - rect.left : rect.right - screen.x) - nonClient.cx;
      lengthMode = LM_HORZ;
      size = m_pBar->CalcDynamicLayout(length, lengthMode);
      if (m_nHitTest == HTLEFT)
        rect.left = rect.right - size.cx - nonClient.cx;
    } else {
      length = (m_nHitTest == HTBOTTOM ? screen.y - rect.top : rect.bottom - screen.y) - nonClient.cy;
      // LM_LENGTHY tells the bar that the length is a height here.
      lengthMode = LM_HORZ | LM_LENGTHY;
      size = m_pBar->CalcDynamicLayout(length, lengthMode);
      if (m_nHitTest == HTTOP)
        rect.top = rect.bottom - size.cy - nonClient.cy;
    }
    frame->MoveWindow(rect.left, rect.top, size.cx + nonClient.cx, size.cy + nonClient.cy);
    return true;
  });
  // Corner drags, and drags that end before any move, leave the length at -1 and commit nothing.
  // Otherwise the last length offered is sent once more with LM_COMMIT.
  if (length >= 0)
    m_pBar->CalcDynamicLayout(length, lengthMode | LM_COMMIT);
  m_nHitTest = HTNOWHERE;
  frame->RecalcLayout();
}
