/*
 * Draws and runs its own non-client area around one floating control bar. OnNcCalcSize reserves
 * the border and caption, OnNcPaint fills them, and OnNcHitTest names the part under the mouse,
 * which the button handlers turn into a drag, a resize, a docking toggle or a hide. Layout,
 * painting and hit testing must agree on kBorder, CaptionHeight and CloseBox.
 */
#include "CMiniDockFrameWnd.h"

#include "CDockContext.h"

IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CFrameWnd)
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_NCHITTEST()
ON_WM_NCLBUTTONDOWN()
ON_WM_NCLBUTTONDBLCLK()
ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {

int CaptionHeight()
{
  return GetSystemMetrics(SM_CYSMCAPTION);
}

// The corners take this much of each edge.
const int kCorner = 12;

}  // namespace

BOOL CMiniDockFrameWnd::Create(CFrameWnd* dockSite)
{
  if (!CFrameWnd::Create(nullptr, "", WS_POPUP | WS_CLIPCHILDREN | MFS_MOVEFRAME | MFS_4THICKFRAME, CRect(0, 0, 100, 100),
                         dockSite, nullptr, WS_EX_TOOLWINDOW))
    return FALSE;
  ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
  return m_wndDockBar.Create(this, CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_FLOAT);
}

CControlBar* CMiniDockFrameWnd::GetBar() const
{
  return m_wndDockBar.m_arrBars.empty() ? nullptr : m_wndDockBar.m_arrBars.front();
}

void CMiniDockFrameWnd::FitToBar()
{
  CControlBar* bar = GetBar();
  if (!bar)
    return;
  CSize size = bar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH);
  // For a bar of 200 by 30 and a caption of 15, the window becomes 206 by 51; OnNcCalcSize takes
  // the same amounts off again and leaves 200 by 30.
  SetWindowPos(nullptr, 0, 0, size.cx + 2 * kBorder, size.cy + 2 * kBorder + CaptionHeight(),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RecalcLayout();
}

void CMiniDockFrameWnd::RecalcLayout(BOOL)
{
  if (!m_wndDockBar.m_hWnd)
    return;
  CRect client;
  GetClientRect(&client);
  m_wndDockBar.MoveWindow(&client);
  m_wndDockBar.LayOutBars();
}

void CMiniDockFrameWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
{
  // The rectangle arrives as the proposed window and leaves as the client area. It sits at the
  // same address in both forms of the message, so the flag can be ignored.
  RECT& rect = params->rgrc[0];
  rect.left += kBorder;
  rect.right -= kBorder;
  rect.top += kBorder + CaptionHeight();
  rect.bottom -= kBorder;
}

// In window coordinates, two pixels inside the caption at the top, right and bottom: a window 206
// wide with a caption of 15 gets a box from 190 to 201 across and 5 to 16 down.
CRect CMiniDockFrameWnd::CloseBox() const
{
  CRect window;
  GetWindowRect(&window);
  int size = CaptionHeight() - 4;
  return CRect(window.Width() - kBorder - 2 - size, kBorder + 2, window.Width() - kBorder - 2, kBorder + 2 + size);
}

void CMiniDockFrameWnd::OnNcPaint()
{
  CRect window;
  GetWindowRect(&window);
  window.OffsetRect(-window.left, -window.top);
  CWindowDC dc(this);
  dc.FillSolidRect(&window, ::GetSysColor(COLOR_BTNFACE));
  dc.Draw3dRect(&window, ::GetSysColor(COLOR_3DLIGHT), ::GetSysColor(COLOR_3DDKSHADOW));
  CRect caption(kBorder, kBorder, window.right - kBorder, kBorder + CaptionHeight());
  dc.FillSolidRect(&caption, ::GetSysColor(COLOR_HIGHLIGHT));
  CString title;
  GetWindowText(title);
  CRect text = caption;
  text.left += 4;
  text.right = CloseBox().left - 2;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
  dc.DrawText(title, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  CRect close = CloseBox();
  ::DrawFrameControl(dc, &close, DFC_CAPTION, DFCS_CAPTIONCLOSE);
}

LRESULT CMiniDockFrameWnd::OnNcHitTest(CPoint point)
{
  CRect window;
  GetWindowRect(&window);
  CPoint local(point.x - window.left, point.y - window.top);
  if (CloseBox().PtInRect(local))
    return HTCLOSE;
  bool left = local.x < kBorder, right = local.x >= window.Width() - kBorder;
  bool top = local.y < kBorder, bottom = local.y >= window.Height() - kBorder;
  // Corners are told apart only without MFS_4THICKFRAME, which Create sets. Without it a point at
  // (1, 8) is the top-left corner, since 8 is under kCorner; with it the same point is the left
  // edge.
  if (!(GetStyle() & MFS_4THICKFRAME) && (left || right || top || bottom)) {
    bool nearLeft = local.x < kCorner, nearRight = local.x >= window.Width() - kCorner;
    bool nearTop = local.y < kCorner, nearBottom = local.y >= window.Height() - kCorner;
    if (nearTop && nearLeft)
      return HTTOPLEFT;
    if (nearTop && nearRight)
      return HTTOPRIGHT;
    if (nearBottom && nearLeft)
      return HTBOTTOMLEFT;
    if (nearBottom && nearRight)
      return HTBOTTOMRIGHT;
  }
  if (left)
    return HTLEFT;
  if (right)
    return HTRIGHT;
  if (top)
    return HTTOP;
  if (bottom)
    return HTBOTTOM;
  if (local.y < kBorder + CaptionHeight())
    return HTCAPTION;
  return CFrameWnd::OnNcHitTest(point);
}

// The resize test relies on the platform numbering the edge and corner codes from HTLEFT to
// HTBOTTOMRIGHT without gaps. A press with no bar or context to act on gets the default handling.
void CMiniDockFrameWnd::OnNcLButtonDown(UINT hitTest, CPoint point)
{
  CControlBar* bar = GetBar();
  CDockContext* context = bar ? bar->m_pDockContext : nullptr;
  if (hitTest == HTCLOSE && bar && bar->m_pDockSite)
    bar->m_pDockSite->ShowControlBar(bar, FALSE, FALSE);
  else if (hitTest == HTCAPTION && context)
    context->StartDrag(point);
  else if (hitTest >= HTLEFT && hitTest <= HTBOTTOMRIGHT && context)
    context->StartResize(int(hitTest), point);
  else
    Default();
}

void CMiniDockFrameWnd::OnNcLButtonDblClk(UINT hitTest, CPoint)
{
  CControlBar* bar = GetBar();
  if (hitTest == HTCAPTION && bar && bar->m_pDockContext)
    bar->m_pDockContext->ToggleDocking();
  else
    Default();
}

// The message is not passed on to the base, so closing hides the bar without destroying the frame
// here.
void CMiniDockFrameWnd::OnClose()
{
  CControlBar* bar = GetBar();
  if (bar && bar->m_pDockSite)
    bar->m_pDockSite->ShowControlBar(bar, FALSE, FALSE);
}
