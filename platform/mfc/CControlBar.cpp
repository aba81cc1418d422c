/*
 * Gives control bars their command updates, sizes and docking links, and lets a dock bar stack
 * them along one side of a frame. DockControlBar takes a bar over from its earlier dock bar;
 * m_arrBars and the bar's m_pDockBar refer to each other and have to change together. LayOutBars
 * places the visible bars with the same BarSize that CalcFixedLayout adds up, so the space asked
 * for and the space used agree.
 */
#include "CControlBar.h"

#include "CDockContext.h"
#include "CFrameWnd.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

const UINT_PTR kIdleUpdateTimer = 0xE000;
// In milliseconds, so about five updates a second.
const UINT kIdleUpdateInterval = 200;

}  // namespace

CControlBar::~CControlBar()
{
  // The dock bar holds a plain pointer to this bar and must drop it before the bar is gone.
  if (m_pDockBar)
    m_pDockBar->RemoveControlBar(this);
  delete m_pDockContext;
}

BOOL CControlBar::CreateBar(CWnd* parent, DWORD style, UINT id)
{
  // The CBRS_ bits are kept here only; the window is created without them.
  m_dwStyle = style & CBRS_ALL;
  LPCSTR windowClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  if (!CWnd::Create(windowClass, nullptr, style & ~DWORD(CBRS_ALL), CRect(0, 0, 0, 0), parent, id))
    return FALSE;
  SetTimer(kIdleUpdateTimer, kIdleUpdateInterval);
  return TRUE;
}

void CControlBar::UpdateCmdUI()
{
  if (CFrameWnd* frame = GetParentFrame())
    OnUpdateCmdUI(frame, TRUE);
}

void CControlBar::OnTimer(UINT_PTR id)
{
  if (id == kIdleUpdateTimer)
    UpdateCmdUI();
  else
    Default();
}

CSize CControlBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
  CRect rect;
  GetWindowRect(&rect);
  // 32767 stands for no limit along the bar, and only the other side is a real size: a horizontal
  // bar 30 pixels high gives 32767 by 30.
  if (stretch)
    return horz ? CSize(32767, rect.Height()) : CSize(rect.Width(), 32767);
  return rect.Size();
}

CSize CControlBar::CalcDynamicLayout(int, DWORD mode)
{
  return CalcFixedLayout(mode & LM_STRETCH, mode & LM_HORZ);
}

void CControlBar::EnableDocking(DWORD dockStyle)
{
  m_dwDockStyle = dockStyle & CBRS_ALIGN_ANY;
  if (!m_pDockContext && m_dwDockStyle)
    m_pDockContext = new CDockContext(this);
  // Copied at each call, so m_pDockSite has to be set before docking is enabled.
  if (m_pDockContext)
    m_pDockContext->m_pDockSite = m_pDockSite;
}

BOOL CControlBar::IsFloating() const
{
  return m_pDockBar && m_pDockBar->m_bFloating;
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
  return m_pDockSite;
}

void CControlBar::EraseNonClient()
{
  CRect window, client;
  GetWindowRect(&window);
  GetClientRect(&client);
  ClientToScreen(&client);
  // Window coordinates, as CWindowDC draws in them: a window at (100, 100) whose client area
  // starts at (102, 102) gets a client origin of (2, 2) and a top strip 2 pixels high.
  client.OffsetRect(-window.left, -window.top);
  window.OffsetRect(-window.left, -window.top);
  CWindowDC dc(this);
  CBrush face(::GetSysColor(COLOR_BTNFACE));
  CRect strips[4] = {CRect(0, 0, window.right, client.top), CRect(0, client.bottom, window.right, window.bottom),
                     CRect(0, client.top, client.left, client.bottom),
                     CRect(client.right, client.top, window.right, client.bottom)};
  for (const CRect& strip : strips)
    if (!strip.IsRectEmpty())
      dc.FillRect(&strip, &face);
}

CDockBar::~CDockBar()
{
  // Bars can outlive their dock bar; the link is cut so that ~CControlBar does not call a
  // destroyed object.
  for (CControlBar* bar : m_arrBars)
    if (bar->m_pDockBar == this)
      bar->m_pDockBar = nullptr;
}

BOOL CDockBar::Create(CWnd* parent, DWORD style, UINT id)
{
  m_dwStyle = style;
  // The cast relies on the parent being a CFrameWnd.
  m_pDockSite = static_cast<CFrameWnd*>(parent);
  LPCSTR windowClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  return CWnd::Create(windowClass, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), parent, id);
}

BOOL CDockBar::IsHorizontal() const
{
  return m_bFloating || (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM));
}

CSize CDockBar::BarSize(CControlBar* bar) const
{
  // The length -1 asks for no particular length; the mode alone chooses the layout.
  if (m_bFloating)
    return bar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH);
  return IsHorizontal() ? bar->CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK) : bar->CalcDynamicLayout(-1, LM_VERTDOCK);
}

int CDockBar::GetDockedVisibleCount() const
{
  // IsWindowVisible also needs visible parents, so this is 0 while the frame is hidden. The layout
  // functions test the bar's own WS_VISIBLE bit instead.
  return int(std::count_if(m_arrBars.begin(), m_arrBars.end(), [](CControlBar* bar) { return bar->IsWindowVisible(); }));
}

CSize CDockBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
  // The bars are stacked, so their thicknesses add up: horizontal bars 28 and 26 high make 54.
  int depth = 0;
  for (CControlBar* bar : m_arrBars)
    if (bar->GetStyle() & WS_VISIBLE) {
      CSize size = BarSize(bar);
      depth += horz ? size.cy : size.cx;
    }
  int along = stretch ? 32767 : 0;
  return horz ? CSize(along, depth) : CSize(depth, along);
}

void CDockBar::DockControlBar(CControlBar* bar)
{
  // Done even when the bar is already here, so it is never listed twice; docking it again moves it
  // to the end.
  if (bar->m_pDockBar)
    bar->m_pDockBar->RemoveControlBar(bar);
  m_arrBars.push_back(bar);
  bar->m_pDockBar = this;
  // The bar takes over this dock bar's side, or CBRS_FLOATING, and keeps its other style bits.
  bar->m_dwStyle = (bar->m_dwStyle & ~DWORD(CBRS_ALIGN_ANY | CBRS_FLOATING)) |
                   (m_bFloating ? DWORD(CBRS_FLOATING) : (m_dwStyle & CBRS_ALIGN_ANY));
  bar->SetParent(this);
}

void CDockBar::RemoveControlBar(CControlBar* bar)
{
  // Does nothing for a bar that is not in the list, and the test below spares the link of a bar
  // that belongs to another dock bar.
  m_arrBars.erase(std::remove(m_arrBars.begin(), m_arrBars.end(), bar), m_arrBars.end());
  if (bar->m_pDockBar == this)
    bar->m_pDockBar = nullptr;
}

void CDockBar::LayOutBars()
{
  int offset = 0;
  // Copied: laying a bar out may make the frame lay out again.
  std::vector<CControlBar*> bars = m_arrBars;
  for (CControlBar* bar : bars) {
    // Tested at each turn, as laying out an earlier bar may have hidden this one or moved it
    // elsewhere.
    if (!(bar->GetStyle() & WS_VISIBLE) || bar->m_pDockBar != this)
      continue;
    CSize size = BarSize(bar);
    // Docked bars run 2 pixels past each end of their side, over its borders.
    CRect rect = m_bFloating      ? CRect(CPoint(0, 0), size)
                 : IsHorizontal() ? CRect(CPoint(-2, offset), size)
                                  : CRect(CPoint(offset, -2), size);
    bar->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // The next bar starts where this one ends: with heights 28 and 26 the offsets are 0 and 28.
    offset += IsHorizontal() ? size.cy : size.cx;
  }
}
