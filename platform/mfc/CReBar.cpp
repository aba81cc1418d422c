/*
 * Stacks child windows in rows, each set in to leave room for a gripper, and reports their total
 * height. AddBar stores a child, lays the rows out and then has the frame make room.
 * CalcFixedLayout, LayOutBands and OnPaint all measure with BandSize, so the reported height, the
 * child positions and the drawing stay in step.
 */
#include "CReBar.h"

#include "CDC.h"
#include "CFrameWnd.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CReBar, CControlBar)

BEGIN_MESSAGE_MAP(CReBar, CControlBar)
ON_WM_PAINT()
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

const int kGripperWidth = 10;
const int kBandBorder = 2;

}  // namespace

BOOL CReBar::Create(CWnd* parent, DWORD ctrlStyle, DWORD style, UINT id)
{
  mCtrlStyle = ctrlStyle;
  return CreateBar(parent, style, id);
}

BOOL CReBar::AddBar(CWnd* bar, LPCSTR, CBitmap*, DWORD bandStyle)
{
  if (!bar || !bar->m_hWnd)
    return FALSE;
  bar->SetParent(this);
  // Only the pointer is kept, so the child must outlive its use here.
  mBands.push_back({bar, bandStyle});
  LayOutBands();
  if (CFrameWnd* frame = GetParentFrame())
    frame->RecalcLayout();
  return TRUE;
}

DWORD CReBar::GetBandStyle(int index) const
{
  return index >= 0 && index < GetBandCount() ? mBands[size_t(index)].style : 0;
}

CWnd* CReBar::GetBandChild(int index) const
{
  return index >= 0 && index < GetBandCount() ? mBands[size_t(index)].child : nullptr;
}

CSize CReBar::BandSize(const Band& band) const
{
  // Tests the child's own style bit, which stays set while a parent is hidden.
  if ((band.style & RBBS_HIDDEN) || !(band.child->GetStyle() & WS_VISIBLE))
    return CSize(0, 0);
  auto* bar = dynamic_cast<CControlBar*>(band.child);
  CSize size;
  if (bar) {
    size = bar->CalcFixedLayout(FALSE, TRUE);
  } else {
    CRect rect;
    band.child->GetWindowRect(&rect);
    size = rect.Size();
  }
  // A child of 200 by 24 gives a band of 214 by 28.
  return CSize(size.cx + kGripperWidth + 2 * kBandBorder, size.cy + 2 * kBandBorder);
}

CSize CReBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
  int height = 0;
  for (const Band& band : mBands)
    height += BandSize(band).cy;
  return CSize(stretch && horz ? 32767 : 0, height);
}

void CReBar::LayOutBands()
{
  CRect client;
  GetClientRect(&client);
  int y = 0;
  for (const Band& band : mBands) {
    CSize size = BandSize(band);
    if (size.cy == 0)
      continue;
    // The borders come off again here. BandSize reads a plain child's window back next time, so
    // without this the child would grow by 4 at each layout.
    band.child->SetWindowPos(nullptr, kGripperWidth + kBandBorder, y + kBandBorder,
                             std::max(0, int(client.Width()) - kGripperWidth - 2 * kBandBorder),
                             size.cy - 2 * kBandBorder, SWP_NOZORDER | SWP_NOACTIVATE);
    y += size.cy;
  }
  Invalidate();
}

void CReBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
  for (const Band& band : mBands)
    if (auto* bar = dynamic_cast<CControlBar*>(band.child))
      bar->OnUpdateCmdUI(target, disableIfNoHandler);
}

void CReBar::OnPaint()
{
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
  int y = 0;
  for (const Band& band : mBands) {
    CSize size = BandSize(band);
    if (size.cy == 0)
      continue;
    CRect bandRect(0, y, client.right, y + size.cy);
    if (mCtrlStyle & RBS_BANDBORDERS)
      dc.Draw3dRect(&bandRect, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    if (band.style & RBBS_GRIPPERALWAYS) {
      // For a second band that starts at 28 and is 28 high, the gripper runs from 4 to 7 across
      // and 31 to 53 down.
      CRect gripper(kBandBorder + 2, y + kBandBorder + 1, kBandBorder + 5, y + size.cy - kBandBorder - 1);
      dc.Draw3dRect(&gripper, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    }
    y += size.cy;
  }
}

void CReBar::OnSize(UINT type, int width, int height)
{
  CControlBar::OnSize(type, width, height);
  LayOutBands();
}
