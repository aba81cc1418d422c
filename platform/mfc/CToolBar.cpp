/*
 * Builds a row of picture buttons from a resource, paints it by hand and turns clicks into
 * WM_COMMAND messages for the parent frame. LoadToolBar fills mButtons and the picture strip;
 * GetItemRect computes places from the buttons, and painting, hit testing and layout share it. The
 * mouse handlers keep mHot and mPressed, from which DrawButton chooses a button's edges.
 * OnUpdateCmdUI sets the enabled and checked flags through CToolCmdUI, which writes straight into
 * mButtons.
 */
#include "CToolBar.h"

#include "CDC.h"
#include "CFrameWnd.h"

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace {

// Room around a button's picture, and the width of a gap.
const int kButtonMargin = 4;
const int kSeparatorWidth = 8;
const int kBarBorder = 2;

}  // namespace

// Carries the handlers' answer to one button.
class CToolCmdUI : public CCmdUI {
public:
  CToolBar* bar = nullptr;
  void Enable(BOOL on) override
  {
    m_bEnableChanged = TRUE;
    // Only stores the flag; OnUpdateCmdUI repaints afterwards if something differs.
    bar->mButtons[m_nIndex].enabled = on;
  }
  void SetCheck(int check) override { bar->mButtons[m_nIndex].checked = check != 0; }
  void SetRadio(BOOL on) override { SetCheck(on); }
  void SetText(LPCSTR) override {}
};

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id)
{
  return CreateEx(parent, 0, style, CRect(0, 0, 0, 0), id);
}

BOOL CToolBar::CreateEx(CWnd* parent, DWORD ctrlStyle, DWORD style, CRect, UINT id)
{
  // Stored before the window exists, so the first paint already knows the style.
  mCtrlStyle = ctrlStyle;
  return CreateBar(parent, style, id);
}

BOOL CToolBar::LoadToolBar(UINT resourceId)
{
  HINSTANCE module = QzFindResourceModule(MAKEINTRESOURCE(resourceId), RT_TOOLBAR);
  HRSRC resource = module ? ::FindResource(module, MAKEINTRESOURCE(resourceId), RT_TOOLBAR) : nullptr;
  if (!resource)
    return FALSE;
  const auto* data = static_cast<const CToolBarData*>(::LockResource(::LoadResource(module, resource)));
  DWORD size = ::SizeofResource(module, resource);
  // The size is checked against the header before its fields are read, then against the item
  // count: 5 items need 8 + 5 * 2 = 18 bytes.
  if (!data || size < sizeof(CToolBarData) || data->wVersion != 1 ||
      size < sizeof(CToolBarData) + data->wItemCount * sizeof(WORD))
    return FALSE;
  // Loaded into a local first, so a missing bitmap leaves the present buttons and pictures as they
  // are.
  CBitmap strip;
  if (!strip.LoadBitmap(resourceId))
    return FALSE;
  // The strip's light grey is the button face, whatever the face's colour.
  {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&strip);
    BITMAP info{};
    strip.GetBitmap(&info);
    COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    for (int y = 0; y < info.bmHeight; ++y)
      for (int x = 0; x < info.bmWidth; ++x)
        if (dc.GetPixel(x, y) == RGB(192, 192, 192))
          dc.SetPixel(x, y, face);
    // The bitmap must be out of the context before the context is destroyed and the handle moves
    // on.
    dc.SelectObject(old);
  }
  mStrip.DeleteObject();
  // Detach hands the handle over; otherwise the local's destructor would delete the bitmap now in
  // use.
  mStrip.Attach(strip.Detach());
  mButtonSize = CSize(data->wWidth, data->wHeight);
  const WORD* items = reinterpret_cast<const WORD*>(data + 1);
  mButtons.clear();
  int image = 0;
  // Separators have no picture and use up no image number: a button, a separator and a button get
  // images 0, -1 and 1.
  for (WORD i = 0; i < data->wItemCount; ++i)
    mButtons.push_back({items[i], items[i] == ID_SEPARATOR ? -1 : image++, true, false});
  // The old indices may not fit the new buttons.
  mHot = mPressed = -1;
  // The bar's size follows from its buttons, so the frame has to lay out again.
  if (CFrameWnd* frame = GetParentFrame())
    frame->RecalcLayout();
  Invalidate();
  return TRUE;
}

UINT CToolBar::GetItemID(int index) const
{
  return index >= 0 && index < GetCount() ? mButtons[size_t(index)].id : ID_SEPARATOR;
}

void CToolBar::GetItemRect(int index, LPRECT rect) const
{
  // With pictures 16 wide a button takes 16 + 2 * 4 = 24, so an item behind one button and one
  // separator starts at 2 + 24 + 8 = 34.
  int x = kBarBorder;
  for (int i = 0; i < index && i < GetCount(); ++i)
    x += mButtons[size_t(i)].id == ID_SEPARATOR ? kSeparatorWidth : mButtonSize.cx + 2 * kButtonMargin;
  int width = GetItemID(index) == ID_SEPARATOR ? kSeparatorWidth : mButtonSize.cx + 2 * kButtonMargin;
  *rect = CRect(x, kBarBorder, x + width, kBarBorder + mButtonSize.cy + 2 * kButtonMargin);
}

int CToolBar::HitTest(CPoint point) const
{
  for (int i = 0; i < GetCount(); ++i) {
    CRect rect;
    GetItemRect(i, &rect);
    if (GetItemID(i) != ID_SEPARATOR && rect.PtInRect(point))
      return i;
  }
  return -1;
}

BOOL CToolBar::IsButtonEnabled(int index) const
{
  return index >= 0 && index < GetCount() && mButtons[size_t(index)].enabled;
}

BOOL CToolBar::IsButtonChecked(int index) const
{
  return index >= 0 && index < GetCount() && mButtons[size_t(index)].checked;
}

CSize CToolBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
  CRect last;
  // An index one past the end gives the place behind the last item, so its left edge is where the
  // buttons end. With pictures 15 high its bottom is 2 + 15 + 8 = 25 and the bar is 27 high.
  GetItemRect(GetCount(), &last);
  CSize size(last.left + kBarBorder, last.bottom + kBarBorder);
  if (stretch && horz)
    size.cx = 32767;
  return size;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
  if (!target)
    return;
  CToolCmdUI state;
  state.bar = this;
  state.m_pOther = this;
  state.m_nIndexMax = UINT(GetCount());
  // The flags are compared with this copy after the round, so an update that changes nothing does
  // not repaint.
  std::vector<Button> before = mButtons;
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    state.m_nID = mButtons[state.m_nIndex].id;
    if (state.m_nID != ID_SEPARATOR)
      state.DoUpdate(target, disableIfNoHandler);
  }
  for (size_t i = 0; i < mButtons.size(); ++i)
    if (mButtons[i].enabled != before[i].enabled || mButtons[i].checked != before[i].checked)
      Invalidate();
}

void CToolBar::DrawButton(CDC& dc, CDC& strip, int index) const
{
  const Button& button = mButtons[size_t(index)];
  CRect rect;
  GetItemRect(index, &rect);
  // A held button looks pressed only while the mouse is over it, matching OnLButtonUp, which
  // ignores a release elsewhere.
  bool sunken = button.checked || (index == mPressed && index == mHot);
  if (sunken)
    dc.Draw3dRect(&rect, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
  else if (index == mHot && button.enabled)
    dc.Draw3dRect(&rect, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
  else if (!(mCtrlStyle & TBSTYLE_FLAT))
    dc.Draw3dRect(&rect, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
  int x = rect.left + kButtonMargin + (sunken ? 1 : 0);
  int y = rect.top + kButtonMargin + (sunken ? 1 : 0);
  // Image 3 of pictures 16 wide starts at 48 in the strip.
  int source = button.image * mButtonSize.cx;
  if (button.enabled) {
    dc.BitBlt(x, y, mButtonSize.cx, mButtonSize.cy, &strip, source, 0, SRCCOPY);
    return;
  }
  // Disabled: the picture's dark pixels as an etched shadow, the rest left as the face.
  COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  for (int py = 0; py < mButtonSize.cy; ++py)
    for (int px = 0; px < mButtonSize.cx; ++px) {
      COLORREF colour = strip.GetPixel(source + px, py);
      // Dark means a channel average below 128; the second test keeps the background out when the
      // face colour itself is dark.
      if (GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < 3 * 128 && colour != face) {
        // The highlight goes one pixel down and right, and the shadow comes second: scanning on, a
        // later dark pixel covers a highlight laid on its place.
        dc.SetPixel(x + px + 1, y + py + 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        dc.SetPixel(x + px, y + py, ::GetSysColor(COLOR_BTNSHADOW));
      }
    }
}

void CToolBar::OnPaint()
{
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
  // Before a tool bar is loaded there is only the background.
  if (!mStrip.m_hObject)
    return;
  CDC strip;
  strip.CreateCompatibleDC(&dc);
  CBitmap* old = strip.SelectObject(&mStrip);
  for (int i = 0; i < GetCount(); ++i)
    if (mButtons[size_t(i)].id != ID_SEPARATOR)
      DrawButton(dc, strip, i);
  strip.SelectObject(old);
}

void CToolBar::SetHot(int index)
{
  // Mouse moves arrive in quick succession, so only a change of button repaints or sets the
  // message.
  if (index == mHot)
    return;
  mHot = index;
  Invalidate();
  if (!(m_dwStyle & CBRS_FLYBY))
    return;
  if (CFrameWnd* frame = GetParentFrame()) {
    if (index >= 0)
      frame->SetMessageText(GetItemID(index));
    else
      frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
  }
}

void CToolBar::OnMouseMove(UINT, CPoint point)
{
  CRect client;
  GetClientRect(&client);
  // The bar keeps the mouse while a button is held, so it also hears it leave.
  SetHot(client.PtInRect(point) ? HitTest(point) : -1);
  // Capture is held while the mouse is over a button, so the move that leaves the bar still
  // arrives here and clears mHot. It is given up once no button is hot or held.
  if (mPressed < 0 && mHot < 0 && ::GetCapture() == m_hWnd)
    ::ReleaseCapture();
  else if (mHot >= 0 && ::GetCapture() != m_hWnd)
    SetCapture();
}

void CToolBar::OnLButtonDown(UINT, CPoint point)
{
  int index = HitTest(point);
  // Also covers a miss, since IsButtonEnabled answers FALSE for -1.
  if (!IsButtonEnabled(index))
    return;
  mPressed = mHot = index;
  SetCapture();
  Invalidate();
}

void CToolBar::OnLButtonUp(UINT, CPoint point)
{
  // Cleared before the command goes out, because SendMessage returns only when the handler has
  // finished.
  int pressed = std::exchange(mPressed, -1);
  if (::GetCapture() == m_hWnd)
    ::ReleaseCapture();
  Invalidate();
  // Releasing over another place cancels the click, as does a button disabled in the meantime.
  if (pressed < 0 || HitTest(point) != pressed || !IsButtonEnabled(pressed))
    return;
  if (CFrameWnd* frame = GetParentFrame())
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(GetItemID(pressed), 0), reinterpret_cast<LPARAM>(m_hWnd));
}
