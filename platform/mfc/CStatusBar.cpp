/*
 * Lays out and paints a row of text panes held in one vector, and lets command handlers switch
 * them on and off. SetIndicators builds the panes and measures their widths. GetItemRect turns
 * those widths into rectangles on demand, and painting and invalidation both use it, so they agree
 * on where a pane lies. OnUpdateCmdUI walks the panes with a CStatusCmdUI, whose overrides write
 * back through SetPaneStyle and SetPaneText.
 */
#include "CStatusBar.h"

#include "CDC.h"
#include "CFrameWnd.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
ON_WM_PAINT()
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

const int kPaneGap = 2;
const int kTextMargin = 4;
const int kBarBorder = 2;

}  // namespace

// An indicator shows its text while enabled; the message pane takes texts as they come.
class CStatusCmdUI : public CCmdUI {
public:
  CStatusBar* bar = nullptr;
  void Enable(BOOL on) override
  {
    m_bEnableChanged = TRUE;
    UINT style = bar->GetPaneStyle(int(m_nIndex));
    bar->SetPaneStyle(int(m_nIndex), on ? style & ~UINT(SBPS_DISABLED) : style | SBPS_DISABLED);
  }
  void SetCheck(int check) override
  {
    UINT style = bar->GetPaneStyle(int(m_nIndex));
    bar->SetPaneStyle(int(m_nIndex), check ? style | SBPS_POPOUT : style & ~UINT(SBPS_POPOUT));
  }
  void SetRadio(BOOL on) override { SetCheck(on); }
  void SetText(LPCSTR text) override { bar->SetPaneText(int(m_nIndex), text); }
};

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
  return CreateBar(parent, style, id);
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
  // The old panes go first, so a failure further down leaves only the panes added before the
  // missing string.
  mPanes.clear();
  // Measuring needs a device context of this window, so the bar must have been created before.
  CClientDC dc(this);
  for (int i = 0; i < count; ++i) {
    Pane pane{ids[i], SBPS_NORMAL, CString(), 0};
    if (pane.id != ID_SEPARATOR) {
      if (!pane.text.LoadString(pane.id))
        return FALSE;
      // The width is fixed here: a text 30 pixels wide gives 30 + 2 * 4 = 38. A later SetPaneText
      // does not widen the pane.
      pane.width = dc.GetTextExtent(pane.text).cx + 2 * kTextMargin;
    } else if (i == 0) {
      // Only a separator in first place stretches; one further along keeps width 0 and its
      // borders.
      pane.style = SBPS_NOBORDERS | SBPS_STRETCH;
    }
    mPanes.push_back(pane);
  }
  Invalidate();
  return TRUE;
}

UINT CStatusBar::GetItemID(int index) const
{
  return index >= 0 && index < GetCount() ? mPanes[size_t(index)].id : ID_SEPARATOR;
}

void CStatusBar::GetItemRect(int index, LPRECT rect) const
{
  CRect client;
  GetClientRect(&client);
  int fixed = 0;
  for (const Pane& pane : mPanes)
    fixed += pane.width + kPaneGap;
  // Panes of 0, 38 and 38 in a client 400 wide: fixed is 76 + 3 * 2 = 82 and stretch is 400 - 4 -
  // 82 = 314, so the first pane spans 2 to 316 and the second starts at 318. The max stops a
  // narrow window from giving a negative width.
  int stretch = std::max(0, client.Width() - 2 * kBarBorder - fixed);
  int x = kBarBorder;
  for (int i = 0; i < GetCount(); ++i) {
    const Pane& pane = mPanes[size_t(i)];
    int width = pane.width + ((pane.style & SBPS_STRETCH) ? stretch : 0);
    if (i == index) {
      *rect = CRect(x, kBarBorder, x + width, client.bottom - kBarBorder);
      return;
    }
    x += width + kPaneGap;
  }
  *rect = CRect(0, 0, 0, 0);
}

BOOL CStatusBar::SetPaneText(int index, LPCSTR text, BOOL update)
{
  if (index < 0 || index >= GetCount())
    return FALSE;
  CString& current = mPanes[size_t(index)].text;
  // Null counts as empty. An unchanged text causes no repaint, however often it is set.
  if (current == (text ? text : ""))
    return TRUE;
  current = text ? text : "";
  // Without update the text is stored but shows only at the next repaint.
  if (update) {
    CRect rect;
    GetItemRect(index, &rect);
    InvalidateRect(&rect);
  }
  return TRUE;
}

CString CStatusBar::GetPaneText(int index) const
{
  return index >= 0 && index < GetCount() ? mPanes[size_t(index)].text : CString();
}

UINT CStatusBar::GetPaneStyle(int index) const
{
  return index >= 0 && index < GetCount() ? mPanes[size_t(index)].style : 0;
}

void CStatusBar::SetPaneStyle(int index, UINT style)
{
  if (index < 0 || index >= GetCount() || mPanes[size_t(index)].style == style)
    return;
  mPanes[size_t(index)].style = style;
  CRect rect;
  GetItemRect(index, &rect);
  InvalidateRect(&rect);
}

CSize CStatusBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
  CClientDC dc(this);
  // A text height of 16 gives a bar of 16 + 8 + 4 = 28.
  int height = dc.GetTextExtent(CString("Ag")).cy + 2 * kTextMargin + 2 * kBarBorder;
  return CSize(stretch && horz ? 32767 : 0, height);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
  if (!target)
    return;
  CStatusCmdUI state;
  state.bar = this;
  state.m_pOther = this;
  state.m_nIndexMax = UINT(GetCount());
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    state.m_nID = mPanes[state.m_nIndex].id;
    // The message pane is written by the frame, not asked.
    if (state.m_nID != ID_SEPARATOR)
      state.DoUpdate(target, disableIfNoHandler);
  }
}

void CStatusBar::OnPaint()
{
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
  dc.SetBkMode(TRANSPARENT);
  for (int i = 0; i < GetCount(); ++i) {
    const Pane& pane = mPanes[size_t(i)];
    CRect rect;
    GetItemRect(i, &rect);
    if (!(pane.style & SBPS_NOBORDERS))
      dc.Draw3dRect(&rect, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    // A disabled pane keeps its border and its room; only the text is left out.
    if (pane.style & SBPS_DISABLED)
      continue;
    rect.DeflateRect(kTextMargin, 0);
    dc.DrawText(pane.text, &rect, DT_SINGLELINE | DT_VCENTER | (pane.id == ID_SEPARATOR ? DT_LEFT : DT_CENTER));
  }
}

void CStatusBar::OnSize(UINT type, int width, int height)
{
  CControlBar::OnSize(type, width, height);
  // A new width changes the stretching pane and moves the ones behind it, so the whole bar is
  // repainted.
  Invalidate();
}
