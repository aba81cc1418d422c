/*
 * Checks how a frame window lays out, updates and drives its tool bar, rebar and status bar.
 * Resources built in memory are registered during static initialisation, and the fixture builds a
 * new frame from them for each test. The tests send messages to the bars or the frame and read
 * back rectangles, button states, menu checks and pane texts. Commands go from a button or the
 * menu to the frame, whose message map decides what is enabled.
 */
#include "afx.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A 24-bit bitmap strip of `count` 16 x 15 pictures: a dark square on the button face.
std::vector<BYTE> MakeStrip(int count)
{
  const int width = 16 * count;
  const int height = 15;
  // Bitmap rows are padded to a multiple of four bytes. Three pictures make 48 pixels or 144
  // bytes, which needs no padding, and 54 + 144 * 15 = 2214 bytes in all.
  const int stride = (width * 3 + 3) & ~3;
  std::vector<BYTE> bytes(54 + size_t(stride) * height, 0);
  auto put32 = [&](size_t at, DWORD value) { std::memcpy(&bytes[at], &value, 4); };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, DWORD(bytes.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, DWORD(width));
  put32(22, DWORD(height));
  bytes[26] = 1;
  bytes[28] = 24;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      BYTE* pixel = &bytes[54 + size_t(y) * stride + size_t(x) * 3];
      bool dark = x % 16 >= 4 && x % 16 < 12 && y >= 4 && y < 11;
      pixel[0] = pixel[1] = pixel[2] = dark ? 0 : 192;
    }
  return bytes;
}

// Defined ahead of kResources, whose initialiser reads its address and size. Three pictures are
// enough for four tool bar items, because the separator has none.
const std::vector<BYTE> kStrip = MakeStrip(3);
const WORD kToolBar[] = {1, 16, 15, 4, 57600, 0, 57601, 57603};
// MF_END closes a level: View is the last popup at the top, and its own items follow up to the
// next MF_END.
const MENUITEMTEMPLATE kMenu[] = {
    {MF_POPUP | MF_END, 0, "&View"},
    {MF_STRING, ID_VIEW_TOOLBAR, "&Toolbar"},
    {MF_STRING | MF_END, ID_VIEW_STATUS_BAR, "&Status Bar"},
};
// Tool bar, bitmap, menu and title share id 910, since LoadFrame and LoadToolBar each find their
// parts by one number. String 57600 belongs to the New command, with its status bar prompt before
// the line break.
const QZRESOURCE kResources[] = {
    {RT_TOOLBAR, 910, kToolBar, DWORD(sizeof(kToolBar))},
    {RT_BITMAP, 910, kStrip.data(), DWORD(kStrip.size())},
    {RT_MENU, 910, kMenu, 0},
    {RT_STRING, 910, "Bars", 0},
    {RT_STRING, 57600, "Make a fresh one\nNew", 0},
};
const HINSTANCE sModule [[maybe_unused]] = QzRegisterResources("plmfc_bar_tests", kResources, int(std::size(kResources)));

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// Handles New and nothing else of the tool bar.
class CBarFrame : public CFrameWnd {
public:
  CToolBar toolBar;
  CReBar reBar;
  CStatusBar statusBar;
  CWnd pane;
  int created = 0;

  BOOL Build()
  {
    if (!LoadFrame(910, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
      return FALSE;
    // The frame's window must exist before its children. The tool bar starts as a child of the
    // frame, and AddBar then makes the rebar its parent. The chain stops at the first failure, and
    // the empty rectangles get their size from the frame's layout.
    return pane.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST) &&
           toolBar.CreateEx(this, TBSTYLE_FLAT, 0x50002000, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) &&
           toolBar.LoadToolBar(910) && reBar.Create(this, RBS_BANDBORDERS, 0x56002800, AFX_IDW_REBAR) &&
           reBar.AddBar(&toolBar, nullptr, nullptr, RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP) &&
           statusBar.Create(this, 0x50008200, AFX_IDW_STATUS_BAR) &&
           statusBar.SetIndicators(kIndicators, int(std::size(kIndicators)));
  }

protected:
  afx_msg void OnNew() { created++; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarFrame, CFrameWnd)
ON_COMMAND(57600, OnNew)
END_MESSAGE_MAP()

CRect ChildRect(CWnd& parent, CWnd& child)
{
  CRect rect;
  child.GetWindowRect(&rect);
  parent.ScreenToClient(&rect);
  return rect;
}

LPARAM At(const CRect& rect)
{
  // Mouse messages carry x in the low word and y in the high word; a button from 0,0 to 24,22 is
  // pressed at 12,11.
  return MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
}

class ControlBarTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    QzEnsureApplication();
    ASSERT_TRUE(frame->Build());
    frame->ShowWindow(SW_SHOW);
    frame->MoveWindow(0, 0, 480, 320);
    QzProcessPendingMessages();
  }
  void TearDown() override
  {
    frame->DestroyWindow();
    QzProcessPendingMessages();
  }
  CRect Client()
  {
    CRect client;
    frame->GetClientRect(&client);
    return client;
  }

  // Made with new because the frame deletes itself when TearDown destroys its window. Only the
  // object exists at this point; the window waits for Build, after QzEnsureApplication.
  CBarFrame* frame = new CBarFrame;
};

TEST_F(ControlBarTest, BarsTakeTheEdgesAndThePaneTheRest)
{
  CRect client = Client();
  CRect rebar = ChildRect(*frame, frame->reBar);
  CRect status = ChildRect(*frame, frame->statusBar);
  CRect pane = ChildRect(*frame, frame->pane);
  EXPECT_EQ(rebar.top, 0);
  EXPECT_GE(rebar.Height(), 15);
  EXPECT_EQ(rebar.Width(), client.Width());
  EXPECT_EQ(status.bottom, client.bottom);
  EXPECT_GT(status.Height(), 0);
  EXPECT_EQ(pane, CRect(0, rebar.bottom, client.right, status.top));
  EXPECT_EQ(frame->toolBar.GetParent(), &frame->reBar);
  // The alignment is kept in the bar style and does not show up in the window style.
  EXPECT_EQ(frame->toolBar.GetBarStyle() & CBRS_ALIGN_ANY, DWORD(CBRS_ALIGN_TOP));
  EXPECT_FALSE(frame->toolBar.GetStyle() & CBRS_ALIGN_TOP);
  ASSERT_EQ(frame->toolBar.GetCount(), 4);
  const UINT ids[] = {57600, ID_SEPARATOR, 57601, 57603};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(frame->toolBar.GetItemID(i), ids[i]);
  EXPECT_EQ(frame->reBar.GetBandStyle(0), DWORD(RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP));
}

TEST_F(ControlBarTest, IdleUpdateDisablesWhatNobodyHandlesAndButtonsSendCommands)
{
  frame->UpdateControlBars();
  EXPECT_TRUE(frame->toolBar.IsButtonEnabled(0));
  EXPECT_FALSE(frame->toolBar.IsButtonEnabled(2));
  EXPECT_FALSE(frame->toolBar.IsButtonEnabled(3));

  CRect button;
  frame->toolBar.GetItemRect(0, &button);
  frame->toolBar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(button));
  frame->toolBar.SendMessage(WM_LBUTTONUP, 0, At(button));
  EXPECT_EQ(frame->created, 1);
  // A disabled button, and a press let go elsewhere, send nothing.
  CRect disabled;
  frame->toolBar.GetItemRect(2, &disabled);
  frame->toolBar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(disabled));
  frame->toolBar.SendMessage(WM_LBUTTONUP, 0, At(disabled));
  frame->toolBar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(button));
  frame->toolBar.SendMessage(WM_LBUTTONUP, 0, At(disabled));
  EXPECT_EQ(frame->created, 1);
}

TEST_F(ControlBarTest, TheBarsDoTheirIdleUpdateByThemselves)
{
  // Sleeps for at most 50 rounds of 20 ms, about a second, and stops as soon as Open is greyed.
  for (int i = 0; i < 50 && frame->toolBar.IsButtonEnabled(2); ++i) {
    QzProcessPendingMessages();
    Sleep(20);
  }
  EXPECT_FALSE(frame->toolBar.IsButtonEnabled(2));
  EXPECT_TRUE(frame->toolBar.IsButtonEnabled(0));
}

TEST_F(ControlBarTest, ViewCommandsHideAndShowTheBars)
{
  struct Case {
    UINT command;
    CControlBar* bar;
  };
  const Case cases[] = {{ID_VIEW_TOOLBAR, &frame->toolBar}, {ID_VIEW_STATUS_BAR, &frame->statusBar}};
  HMENU view = ::GetSubMenu(::GetMenu(frame->m_hWnd), 0);
  ASSERT_NE(view, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // The checks are brought up to date when the popup is about to open, so this message is sent
    // again before each reading.
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(view), 0);
    EXPECT_EQ(GetMenuState(view, c.command, MF_BYCOMMAND) & (MF_CHECKED | MF_GRAYED), UINT(MF_CHECKED));
    frame->SendMessage(WM_COMMAND, c.command, 0);
    EXPECT_FALSE(c.bar->IsWindowVisible());
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(view), 0);
    EXPECT_EQ(GetMenuState(view, c.command, MF_BYCOMMAND) & (MF_CHECKED | MF_GRAYED), 0U);
  }
  // With both bars gone (the rebar goes with its only band) the pane fills the frame->
  EXPECT_FALSE(frame->reBar.IsWindowVisible());
  EXPECT_EQ(ChildRect(*frame, frame->pane), Client());
  for (const Case& c : cases)
    frame->SendMessage(WM_COMMAND, c.command, 0);
  EXPECT_TRUE(frame->toolBar.IsWindowVisible());
  EXPECT_TRUE(frame->reBar.IsWindowVisible());
  EXPECT_EQ(ChildRect(*frame, frame->pane).top, ChildRect(*frame, frame->reBar).bottom);
  EXPECT_EQ(ChildRect(*frame, frame->pane).bottom, ChildRect(*frame, frame->statusBar).top);
}

TEST_F(ControlBarTest, StatusBarShowsIndicatorsAndFlyByHelp)
{
  ASSERT_EQ(frame->statusBar.GetCount(), 4);
  const char* texts[] = {"", "CAP", "NUM", "SCRL"};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(frame->statusBar.GetPaneText(i), texts[i]);
  frame->UpdateControlBars();
  const int keys[] = {VK_CAPITAL, VK_NUMLOCK, VK_SCROLL};
  // Pane 0 holds messages, so key i belongs to pane i + 1. The low bit of GetKeyState is the
  // toggle state, which lets the test pass whichever locks are on.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ((frame->statusBar.GetPaneStyle(i + 1) & SBPS_DISABLED) == 0, (GetKeyState(keys[i]) & 1) != 0);

  // Without CBRS_FLYBY the message pane stays as it is.
  CRect button;
  frame->toolBar.GetItemRect(0, &button);
  frame->toolBar.SendMessage(WM_MOUSEMOVE, 0, At(button));
  EXPECT_EQ(frame->statusBar.GetPaneText(0), "");
  // Leaves the button first, so that the next move enters it afresh with fly-by help on.
  frame->toolBar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(400, 1));
  frame->toolBar.SetBarStyle(frame->toolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
  frame->toolBar.SendMessage(WM_MOUSEMOVE, 0, At(button));
  EXPECT_EQ(frame->statusBar.GetPaneText(0), "Make a fresh one");
  frame->toolBar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(400, 1));
  EXPECT_EQ(frame->statusBar.GetPaneText(0), "Ready");
}

TEST_F(ControlBarTest, TheIdleUpdateLeavesTheCaptionTheFrameSets)
{
  // The frame has FWS_ADDTOTITLE, with which an update may compose a title; the caption set here
  // must survive that.
  frame->SetWindowText("Own caption - show.ptv");
  frame->UpdateControlBars();
  QzProcessPendingMessages();
  CString caption;
  frame->GetWindowText(caption);
  EXPECT_EQ(caption, "Own caption - show.ptv");
}

}  // namespace
