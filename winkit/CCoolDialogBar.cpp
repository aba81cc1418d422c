/*
 * Hosts a dialog in a control bar that docks, floats and is resized by dragging its inner edge.
 * OnWindowPosChanged notes the dock side in mDockBarId and forces a frame change; OnNcCalcSize
 * then carves gripper, border and edge out of the window, and the dialog fills the client area
 * left over. DrawGripper stores rectangles that OnNcHitTest tests, and OnNcLButtonDown turns the
 * hit codes into actions. An edge drag runs from StartTracking through MoveTracker to
 * StopTracking, which stores the new size and lays out the frame again.
 */
#include "CCoolDialogBar.h"

#include "CPanel.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CCoolDialogBar, CControlBar)
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_WM_WINDOWPOSCHANGED()
ON_WM_NCPAINT()
ON_WM_NCLBUTTONDOWN()
ON_WM_NCHITTEST()
ON_WM_NCCALCSIZE()
ON_WM_LBUTTONDOWN()
ON_WM_CAPTURECHANGED()
ON_WM_LBUTTONDBLCLK()
ON_WM_NCLBUTTONDBLCLK()
ON_WM_SIZE()
END_MESSAGE_MAP()

CCoolDialogBar::CCoolDialogBar()
    : mHighlight(::GetSysColor(COLOR_BTNHIGHLIGHT)),
      mShadow(::GetSysColor(COLOR_BTNSHADOW)),
      mMinWidth(::GetSystemMetrics(SM_CXMIN)),
      mMinHeight(::GetSystemMetrics(SM_CYMIN)),
      mCaptionHeight(::GetSystemMetrics(SM_CYSMCAPTION))
{
  mBackground.CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
}

bool CCoolDialogBar::Create(CWnd* parent, CDialog* dialog, const char* title, unsigned int dialogId,
                            unsigned long style)
{
  m_dwStyle = style & CBRS_ALL;
  // The dock site is the parent if it is a frame, else the frame above it, and null without a
  // parent; later uses test for that.
  m_pDockSite = parent && parent->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(parent)
                : parent                                            ? parent->GetParentFrame()
                                                                    : nullptr;
  // CS_DBLCLKS is what makes double clicks in the client area arrive.
  LPCSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), mBackground);
  if (!CWnd::Create(windowClass, title, style, CRect(0, 0, 0, 0), parent, 0))
    return false;
  mDialog = dialog;
  if (!mDialog || !mDialog->Create(dialogId, this))
    return false;
  CRect rect;
  mDialog->GetWindowRect(&rect);
  mFloatSize = rect.Size();
  // Docked sizes add the edge and one border across the bar, the same amounts that OnNcCalcSize
  // takes off, so the dialog keeps its full width or height.
  mVertSize = CSize(rect.Width() + mEdgeWidth + mBorderWidth, rect.Height());
  mHorzSize = CSize(rect.Width(), rect.Height() + mEdgeWidth + mBorderHeight);
  return true;
}

bool CCoolDialogBar::Create(CWnd* parent, CPanel* panel, const char* title, unsigned long style)
{
  return panel && Create(parent, panel, title, panel->GetId(), style);
}

void CCoolDialogBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
  UpdateDialogControls(target, disableIfNoHandler);
}

CSize CCoolDialogBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
  if (IsFloating())
    return mFloatSize;
  // Across the dock the stored size holds; the length along it comes from the dock bar unless the
  // bar stretches.
  if (horz) {
    CRect side;
    if (CControlBar* top = m_pDockSite ? m_pDockSite->GetControlBar(AFX_IDW_DOCKBAR_TOP) : nullptr)
      top->GetWindowRect(&side);
    return CSize(stretch ? 32767 : side.Width() + 4, mHorzSize.cy);
  }
  CRect side;
  if (CControlBar* left = m_pDockSite ? m_pDockSite->GetControlBar(AFX_IDW_DOCKBAR_LEFT) : nullptr)
    left->GetWindowRect(&side);
  return CSize(mVertSize.cx, stretch ? 32767 : side.Height() + 4);
}

CSize CCoolDialogBar::CalcDynamicLayout(int length, DWORD mode)
{
  CWnd* floatingFrame = IsFloating() ? GetParentFrame() : nullptr;
  // Resizable from every edge and corner.
  if (floatingFrame)
    floatingFrame->ModifyStyle(MFS_4THICKFRAME, 0);
  if (mode & (LM_HORZDOCK | LM_VERTDOCK)) {
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (m_pDockSite)
      m_pDockSite->RecalcLayout();
    return CControlBar::CalcDynamicLayout(length, mode);
  }
  if (mode & LM_MRUWIDTH)
    return mFloatSize;
  if (mode & LM_COMMIT) {
    mFloatSize.cx = length;
    return mFloatSize;
  }
  int corner = m_pDockContext ? m_pDockContext->m_nHitTest : HTNOWHERE;
  // A single length can't describe a corner drag, which changes both sides, so both are taken from
  // the cursor.
  if (floatingFrame && m_pDockContext && !m_pDockContext->m_bDragging &&
      (corner == HTTOPLEFT || corner == HTTOPRIGHT || corner == HTBOTTOMLEFT || corner == HTBOTTOMRIGHT)) {
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CRect frame;
    floatingFrame->GetWindowRect(&frame);
    bool left = corner == HTTOPLEFT || corner == HTBOTTOMLEFT, top = corner == HTTOPLEFT || corner == HTTOPRIGHT;
    if (left) {
      // The right edge stays put: with it at 500 and the cursor at 300, the width is 200 less
      // mBorderWidth, if 200 is at least mMinWidth, and the drag rectangle begins at 299.
      mFloatSize.cx = std::max<int>(frame.right - cursor.x, mMinWidth) - mBorderWidth;
      m_pDockContext->m_rectFrameDragHorz.left = std::min<int>(cursor.x, frame.right - mMinWidth) - 1;
    } else {
      mFloatSize.cx = std::max<int>(cursor.x - frame.left, mMinWidth);
    }
    if (top) {
      mFloatSize.cy = std::max<int>(frame.bottom - mCaptionHeight - cursor.y, mMinHeight) - 1;
      m_pDockContext->m_rectFrameDragHorz.top =
          std::min<int>(cursor.y, frame.bottom - mCaptionHeight - mMinHeight) - mBorderHeight;
    } else {
      mFloatSize.cy = std::max<int>(cursor.y - mCaptionHeight - frame.top, mMinHeight);
    }
    return mFloatSize;
  }
  // In this mode length is a height.
  if (mode & LM_LENGTHY) {
    mFloatSize.cy = std::max<int>(length, mMinSize.cy);
    return mFloatSize;
  }
  // This width is returned but not stored; LM_COMMIT does that.
  return CSize(std::max<int>(length, mMinSize.cx), mFloatSize.cy);
}

// Goes by the side noted in OnWindowPosChanged, not by the live dock bar; a floating bar counts as
// not horizontal.
bool CCoolDialogBar::IsHorz()
{
  return mDockBarId == AFX_IDW_DOCKBAR_TOP || mDockBarId == AFX_IDW_DOCKBAR_BOTTOM;
}

// The client area's own offset inside the window, which the sides of the frame make.
CPoint& CCoolDialogBar::ClientToWnd(CPoint& point)
{
  // Mouse messages count from the client corner, mEdgeRect and mTracker from the window corner.
  // The argument itself is changed.
  CRect window, client;
  GetWindowRect(&window);
  GetClientRect(&client);
  ClientToScreen(&client);
  point.Offset(client.left - window.left, client.top - window.top);
  return point;
}

// rgrc[0] comes in as the window rectangle and goes out as the client area, in the same
// coordinates. The work is done from (0, 0) so that mEdgeRect counts from the window corner; a bar
// placed at (100, 50) has that added back at the end. The edge lies on the side facing the frame's
// middle, which gets no border.
void CCoolDialogBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
{
  CRect placed(params->rgrc[0]);
  CRect client(0, 0, placed.Width(), placed.Height());
  mEdgeRect = client;
  DWORD borders = 0;
  switch (mDockBarId) {
  case AFX_IDW_DOCKBAR_TOP:
    borders = CBRS_BORDER_LEFT | CBRS_BORDER_TOP | CBRS_BORDER_RIGHT;
    mEdgeRect.top = client.bottom - mEdgeWidth;
    client.DeflateRect(mGripperWidth, mBorderHeight, mBorderWidth, mEdgeWidth);
    break;
  case AFX_IDW_DOCKBAR_BOTTOM:
    borders = CBRS_BORDER_LEFT | CBRS_BORDER_RIGHT | CBRS_BORDER_BOTTOM;
    mEdgeRect.bottom = client.top + mEdgeWidth;
    client.DeflateRect(mGripperWidth, mEdgeWidth, mBorderWidth, mBorderHeight);
    break;
  case AFX_IDW_DOCKBAR_LEFT:
    borders = CBRS_BORDER_LEFT | CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM;
    mEdgeRect.left = client.right - mEdgeWidth;
    client.DeflateRect(mBorderWidth, mGripperWidth, mEdgeWidth, mBorderHeight);
    break;
  case AFX_IDW_DOCKBAR_RIGHT:
    borders = CBRS_BORDER_TOP | CBRS_BORDER_RIGHT | CBRS_BORDER_BOTTOM;
    mEdgeRect.right = client.left + mEdgeWidth;
    client.DeflateRect(mEdgeWidth, mGripperWidth, mBorderWidth, mBorderHeight);
    break;
  default:
    // Floating: the whole window is client area and there is no edge. The full border set also
    // makes OnWindowPosChanged redo the frame without a change of size.
    borders = CBRS_BORDER_ANY;
    mEdgeRect.SetRectEmpty();
    break;
  }
  m_dwStyle = (m_dwStyle & ~DWORD(CBRS_BORDER_ANY)) | borders;
  client.OffsetRect(placed.left, placed.top);
  params->rgrc[0] = client;
}

void CCoolDialogBar::OnNcPaint()
{
  EraseNonClient();
  CWindowDC dc(this);
  if (!mEdgeRect.IsRectEmpty())
    dc.Draw3dRect(&mEdgeRect, mHighlight, mShadow);
  DrawGripper(dc);
}

void CCoolDialogBar::DrawGripper(CDC& dc)
{
  if (m_dwStyle & CBRS_FLOATING)
    return;
  if (m_pDockSite)
    m_pDockSite->RecalcLayout();
  CRect bar;
  GetWindowRect(&bar);
  bar.OffsetRect(-bar.left, -bar.top);
  // The hit rectangles are set while drawing. In a horizontal bar the boxes take y 10 to 22 and 23
  // to 35, so the gripper starts at 40; in a vertical bar they lie at the right end and the
  // gripper stops 40 short of it.
  if (IsHorz()) {
    mGripper = CRect(bar.left, bar.top + 40, bar.left + mGripperWidth, bar.bottom);
    mCloseBox = CRect(bar.left + 7, bar.top + 10, bar.left + 19, bar.top + 22);
    mUndockBox = mCloseBox;
    mUndockBox.OffsetRect(0, 13);
    for (int shift : {0, 4})
      dc.Draw3dRect(CRect(bar.left + 10 + shift, bar.top + 38, bar.left + 13 + shift, bar.bottom - 10), mHighlight,
                    mShadow);
  } else {
    mGripper = CRect(bar.left, bar.top, bar.right - 40, bar.top + mGripperWidth);
    mCloseBox = CRect(bar.right - 21, bar.top + 7, bar.right - 10, bar.top + 18);
    mUndockBox = mCloseBox;
    mUndockBox.OffsetRect(-13, 0);
    for (int shift : {0, 4})
      dc.Draw3dRect(CRect(bar.left + 10, bar.top + 10 + shift, bar.right - 38, bar.top + 13 + shift), mHighlight,
                    mShadow);
  }
  ::DrawFrameControl(dc, &mCloseBox, DFC_CAPTION, DFCS_CAPTIONCLOSE);
  ::DrawFrameControl(dc, &mUndockBox, DFC_CAPTION, DFCS_CAPTIONMAX);
}

LRESULT CCoolDialogBar::OnNcHitTest(CPoint point)
{
  // Standard hit codes are borrowed for the bar's own parts, and OnNcLButtonDown must read them
  // the same way. In a bar docked at the top, gripper and edge overlap at the lower left; the
  // order gives that corner to the gripper.
  if (IsDocked()) {
    CRect window;
    GetWindowRect(&window);
    CPoint local(point.x - window.left, point.y - window.top);
    if (mCloseBox.PtInRect(local))
      return HTSYSMENU;
    if (mUndockBox.PtInRect(local))
      return HTMINBUTTON;
    if (mGripper.PtInRect(local))
      return HTCAPTION;
    if (mEdgeRect.PtInRect(local))
      return HTSIZE;
  }
  return CControlBar::OnNcHitTest(point);
}

BOOL CCoolDialogBar::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
  if (!mTracking && hitTest == HTSIZE) {
    ::SetCursor(::LoadCursor(nullptr, IsHorz() ? IDC_SIZENS : IDC_SIZEWE));
    return TRUE;
  }
  return CControlBar::OnSetCursor(window, hitTest, message);
}

void CCoolDialogBar::OnNcLButtonDown(UINT hitTest, CPoint point)
{
  if (mTracking)
    return;
  if (!IsDocked()) {
    Default();
    return;
  }
  if (hitTest == HTSYSMENU && m_pDockSite)
    m_pDockSite->ShowControlBar(this, FALSE, FALSE);
  else if (hitTest == HTMINBUTTON && m_pDockContext)
    m_pDockContext->ToggleDocking();
  else if (hitTest == HTCAPTION && m_pDockBar && m_pDockContext)
    m_pDockContext->StartDrag(point);
  else if (hitTest == HTSIZE)
    StartTracking();
  else
    Default();
}

void CCoolDialogBar::OnNcLButtonDblClk(UINT hitTest, CPoint point)
{
  if (hitTest == HTCAPTION && m_pDockBar && m_pDockContext)
    m_pDockContext->ToggleDocking();
  else
    CControlBar::OnNcLButtonDblClk(hitTest, point);
}

void CCoolDialogBar::OnLButtonDown(UINT flags, CPoint point)
{
  if (m_pDockBar && m_pDockContext && !mTracking) {
    // StartDrag takes screen coordinates; the non-client message already brings them, this one
    // does not.
    ClientToScreen(&point);
    m_pDockContext->StartDrag(point);
  } else {
    CControlBar::OnLButtonDown(flags, point);
  }
}

void CCoolDialogBar::OnLButtonDblClk(UINT flags, CPoint point)
{
  if (m_pDockBar && m_pDockContext)
    m_pDockContext->ToggleDocking();
  else
    CControlBar::OnLButtonDblClk(flags, point);
}

void CCoolDialogBar::StartTracking()
{
  ::SetCapture(m_hWnd);
  // Pending painting is finished before the lock below holds it back.
  RedrawWindow(nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
  if (m_pDockSite)
    m_pDockSite->LockWindowUpdate();
  mTracking = true;
  mOldCentre = mEdgeRect.CenterPoint();
  mTracker = mEdgeRect;
  // Shortening moves the centre in y alone, and a vertical bar is measured in x, so mOldCentre
  // stays valid.
  if (!IsHorz())
    mTracker.bottom -= 4;
  OnInvertTracker(mTracker);
}

void CCoolDialogBar::MoveTracker(CPoint point)
{
  CPoint centre = mTracker.CenterPoint();
  if (IsHorz() ? centre.y == point.y : centre.x == point.x)
    return;
  // The first inversion erases the bar at its old place, the second draws it at the new one. With
  // the centre at y 92 and the point at 120 it moves by 28.
  OnInvertTracker(mTracker);
  if (IsHorz())
    mTracker.OffsetRect(0, point.y - centre.y);
  else
    mTracker.OffsetRect(point.x - centre.x, 0);
  OnInvertTracker(mTracker);
}

void CCoolDialogBar::OnMouseMove(UINT flags, CPoint point)
{
  if (mTracking && IsDocked())
    MoveTracker(ClientToWnd(point));
  else
    CControlBar::OnMouseMove(flags, point);
}

void CCoolDialogBar::OnLButtonUp(UINT flags, CPoint point)
{
  if (!mTracking) {
    CControlBar::OnLButtonUp(flags, point);
    return;
  }
  MoveTracker(ClientToWnd(point));
  StopTracking(true);
}

void CCoolDialogBar::OnCaptureChanged(CWnd* window)
{
  // Capture taken by another window cancels the drag and keeps the old size.
  if (mTracking && window != this)
    StopTracking(false);
  CControlBar::OnCaptureChanged(window);
}

void CCoolDialogBar::StopTracking(bool accept)
{
  OnInvertTracker(mTracker);
  if (m_pDockSite)
    m_pDockSite->UnlockWindowUpdate();
  // Cleared before ReleaseCapture, whose WM_CAPTURECHANGED would otherwise lead back here and
  // invert the bar once more.
  mTracking = false;
  ::ReleaseCapture();
  if (!accept || !m_pDockSite)
    return;
  CSize move = mTracker.CenterPoint() - mOldCentre;
  CRect site;
  m_pDockSite->GetWindowRect(&site);
  int current = IsHorz() ? mHorzSize.cy : mVertSize.cx;
  int size = current;
  // The bar grows toward the frame's middle, so bottom and right bars subtract: a bottom bar 100
  // high whose edge moves from y 2 to -28 gets 100 + 30 = 130.
  switch (mDockBarId) {
  case AFX_IDW_DOCKBAR_TOP:
    size += move.cy;
    break;
  case AFX_IDW_DOCKBAR_BOTTOM:
    size -= move.cy;
    break;
  case AFX_IDW_DOCKBAR_LEFT:
    size += move.cx;
    break;
  default:
    size -= move.cx;
    break;
  }
  size = std::min<int>(size, current + (IsHorz() ? site.Height() : site.Width()));
  // Applied last, so the minimum wins over the upper limit.
  size = std::max<int>(size, IsHorz() ? mMinSize.cy : mMinSize.cx);
  if (IsHorz())
    mHorzSize.cy = size;
  else
    mVertSize.cx = size;
  m_pDockSite->RecalcLayout();
}

// Draws in the dock site's window, because the tracker may leave the bar: with the bar at (110,
// 80) and the site at (100, 50) on the screen, the rectangle shifts by (10, 30). PATINVERT makes a
// second call with the same rectangle undo the first.
void CCoolDialogBar::OnInvertTracker(const CRect& rect)
{
  if (!m_pDockSite)
    return;
  CRect bar, site;
  GetWindowRect(&bar);
  m_pDockSite->GetWindowRect(&site);
  CRect tracker = rect;
  tracker.OffsetRect(bar.left - site.left, bar.top - site.top);
  tracker.DeflateRect(1, 1);
  CWindowDC dc(m_pDockSite);
  CBrush* old = dc.SelectObject(CDC::GetHalftoneBrush());
  dc.PatBlt(tracker.left, tracker.top, tracker.Width(), tracker.Height(), PATINVERT);
  dc.SelectObject(old);
}

void CCoolDialogBar::OnWindowPosChanged(WINDOWPOS* position)
{
  CControlBar::OnWindowPosChanged(position);
  if (!::IsWindow(m_hWnd) || !mDialog || !::IsWindow(mDialog->m_hWnd))
    return;
  // Second pass, reached from the SetWindowPos below: the frame is now computed for the new side,
  // so the client area can be given to the dialog.
  if (mInRecalcNC) {
    mInRecalcNC = false;
    CRect client;
    GetClientRect(&client);
    mDialog->MoveWindow(&client);
    return;
  }
  UINT dockBarId = m_pDockBar ? UINT(m_pDockBar->GetDlgCtrlID()) : 0;
  CSize size(position->cx, position->cy);
  bool resized = size != mLastSize;
  mLastSize = size;
  if (dockBarId == mDockBarId && !resized && (m_dwStyle & CBRS_BORDER_ANY) != CBRS_BORDER_ANY)
    return;
  // Side and flag must be set before SetWindowPos, since OnNcCalcSize reads the one and the nested
  // call of this method the other.
  mDockBarId = dockBarId;
  mInRecalcNC = true;
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CCoolDialogBar::OnSize(UINT, int, int)
{
  // Passes over the base class handler; the dialog gets its size in OnWindowPosChanged.
  Default();
}
