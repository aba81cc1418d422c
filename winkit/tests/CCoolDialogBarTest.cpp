/*
 * Tests a dockable bar that hosts a dialog panel, first by messages sent straight to it and then
 * with a real pointer on a virtual display. DockingScene builds a frame, the bar and its panel,
 * and the tests dock the bar, measure it in frame or window coordinates and play clicks and drags
 * against it. Layout and the removal of floating frames finish in the message loop, which is why
 * docking is followed by a timed run of it. The on-screen part runs in a child process that the
 * last test starts and whose screenshots it looks for afterwards.
 */
#include "CCoolDialogBar.h"
#include "CPanel.h"
#include "CPlainFrame.h"
#include "TestApplication.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "XvfbChild.h"

namespace {

const WORD kPanelId = 5101;
const DLGITEMTEMPLATE kPanelItems[] = {
    {WC_BUTTON, "Apply", 101, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 7, 7, 50, 14, 0},
    {WC_STATIC, "Brightness", 102, WS_VISIBLE | SS_LEFT, 7, 28, 100, 10, 0},
};
// The template is in dialog units; 120 by 60 becomes 180 by 98 pixels with base units of 6 by 13,
// as 120 * 6 / 4 = 180 and 60 * 13 / 8 = 97.5, rounded up.
const DLGTEMPLATE kPanel = {WS_CHILD | WS_VISIBLE | DS_CONTROL, 0, 0, 0, 120, 60, nullptr, 8, "MS Sans Serif",
                            WORD(std::size(kPanelItems)), kPanelItems};
const QZRESOURCE kResources[] = {{RT_DIALOG, kPanelId, &kPanel, 0}};
const HINSTANCE sModule = QzRegisterResources("CCoolDialogBarTest", kResources, 1);

// The panel's size in pixels: 120 by 60 dialog units.
const CSize kPanelSize(180, 98);

// dockBar serves both as the side to dock on and as the control id expected back from DockedSide;
// name ends up in test names and screenshot file names.
struct Side {
  UINT dockBar;
  const char* name;
};
const Side kSides[] = {{AFX_IDW_DOCKBAR_TOP, "top"},
                       {AFX_IDW_DOCKBAR_BOTTOM, "bottom"},
                       {AFX_IDW_DOCKBAR_LEFT, "left"},
                       {AFX_IDW_DOCKBAR_RIGHT, "right"}};

CRect InFrame(CWnd* window, CFrameWnd* frame)
{
  CRect rect;
  window->GetWindowRect(&rect);
  frame->ScreenToClient(&rect);
  return rect;
}

CRect ClientInWindow(CWnd* window)
{
  CRect outer, client;
  window->GetWindowRect(&outer);
  window->GetClientRect(&client);
  window->ClientToScreen(&client);
  client.OffsetRect(-outer.left, -outer.top);
  return client;
}

// A frame that docks on every side, with a bar holding a panel.
class DockingScene {
public:
  explicit DockingScene(CRect frameRect = CRect(100, 100, 700, 500)) : mPanel(kPanelId, nullptr)
  {
    TestApplication::MainFrame();
    frame = static_cast<CFrameWnd*>(RUNTIME_CLASS(CPlainFrame)->CreateObject());
    frame->Create(nullptr, "Docking", WS_OVERLAPPEDWINDOW, frameRect);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    frame->ShowWindow(SW_SHOW);
    created = bar.Create(frame, &mPanel, "Tools", WS_CHILD | WS_VISIBLE | CBRS_TOP);
    bar.EnableDocking(CBRS_ALIGN_ANY);
  }
  ~DockingScene()
  {
    // Destroying the window here, in the destructor's body, happens while bar and mPanel still
    // exist; their own destructors run only afterwards.
    if (::IsWindow(frame->GetSafeHwnd()))
      frame->DestroyWindow();
    TestApplication::RunUntil([] { return false; }, 50);
  }
  DockingScene(const DockingScene&) = delete;
  DockingScene& operator=(const DockingScene&) = delete;

  void Dock(UINT side)
  {
    frame->DockControlBar(&bar, side);
    // A condition that stays false makes this a plain 200 ms run of the message loop, in which the
    // new layout is carried out.
    TestApplication::RunUntil([] { return false; }, 200);
  }
  // A floating bar sits in a dock bar too, the one inside its mini frame, so m_pDockBar alone does
  // not tell that it is docked. 0 means floating or in no dock bar.
  UINT DockedSide() const { return bar.m_pDockBar && !bar.IsFloating() ? UINT(bar.m_pDockBar->GetDlgCtrlID()) : 0; }
  // A point of the bar's window, on the screen.
  CPoint OnScreen(CPoint local)
  {
    CRect rect;
    bar.GetWindowRect(&rect);
    return local + CSize(rect.left, rect.top);
  }

  CFrameWnd* frame;
  CCoolDialogBar bar;
  bool created = false;

private:
  CPanel mPanel;
};

TEST(CCoolDialogBarTest, PanelGivesTheBarItsSizes)
{
  DockingScene scene;
  ASSERT_TRUE(scene.created);
  EXPECT_EQ(scene.bar.GetFloatSize(), kPanelSize);
  // The 9 extra pixels are the 3 and 6 pixel borders on two opposite sides: 189 by 98 docked
  // upright, 180 by 107 docked lying.
  EXPECT_EQ(scene.bar.GetVertSize(), CSize(kPanelSize.cx + 9, kPanelSize.cy));
  EXPECT_EQ(scene.bar.GetHorzSize(), CSize(kPanelSize.cx, kPanelSize.cy + 9));
  EXPECT_EQ(scene.bar.GetBarStyle() & CBRS_ALIGN_ANY, DWORD(CBRS_ALIGN_TOP));
}

class CCoolDialogBarSideTest : public ::testing::TestWithParam<Side> {};

// Docked, the bar lies along its side with its panel inside the frame the side gives it.
TEST_P(CCoolDialogBarSideTest, DockedAlongItsSideWithItsFrame)
{
  DockingScene scene;
  ASSERT_TRUE(scene.created);
  scene.Dock(GetParam().dockBar);
  EXPECT_EQ(scene.DockedSide(), GetParam().dockBar);
  CRect client;
  scene.frame->GetClientRect(&client);
  CRect bar = InFrame(&scene.bar, scene.frame), inside = ClientInWindow(&scene.bar);
  // The 6 pixel border is the sizing edge and faces the middle of the frame, the other borders are
  // 3, and the gripper takes 20 at the left or top. At the top the bar is 98 + 9 = 107 high and
  // its client area runs from 3 to 101, which is the panel's 98; at the right it is 189 wide and
  // runs from 6 to 186, the panel's 180.
  switch (GetParam().dockBar) {
  case AFX_IDW_DOCKBAR_TOP:
    EXPECT_EQ(bar.top, 0);
    EXPECT_EQ(bar.Height(), kPanelSize.cy + 9);
    EXPECT_EQ(bar.Width(), client.Width() + 4);
    EXPECT_EQ(inside, CRect(20, 3, bar.Width() - 3, bar.Height() - 6));
    break;
  case AFX_IDW_DOCKBAR_BOTTOM:
    EXPECT_EQ(bar.bottom, client.bottom);
    EXPECT_EQ(bar.Height(), kPanelSize.cy + 9);
    EXPECT_EQ(inside, CRect(20, 6, bar.Width() - 3, bar.Height() - 3));
    break;
  case AFX_IDW_DOCKBAR_LEFT:
    EXPECT_EQ(bar.left, 0);
    EXPECT_EQ(bar.Width(), kPanelSize.cx + 9);
    EXPECT_EQ(bar.Height(), client.Height() + 4);
    EXPECT_EQ(inside, CRect(3, 20, bar.Width() - 6, bar.Height() - 3));
    break;
  default:
    EXPECT_EQ(bar.right, client.right);
    EXPECT_EQ(bar.Width(), kPanelSize.cx + 9);
    EXPECT_EQ(inside, CRect(6, 20, bar.Width() - 3, bar.Height() - 3));
    break;
  }
  // The panel fills the client area.
  CWnd* panel = scene.bar.GetWindow(GW_CHILD);
  ASSERT_NE(panel, nullptr);
  CRect panelRect, barClient;
  panel->GetWindowRect(&panelRect);
  scene.bar.GetClientRect(&barClient);
  scene.bar.ClientToScreen(&barClient);
  EXPECT_EQ(panelRect, barClient);
  // The sizing edge answers as such; the gripper as the caption.
  bool horizontal = GetParam().dockBar == AFX_IDW_DOCKBAR_TOP || GetParam().dockBar == AFX_IDW_DOCKBAR_BOTTOM;
  // Three pixels in from the inner side lands in the 6 pixel edge: at the top, y = 107 - 3 = 104
  // lies between 101 and 107.
  CPoint edge = horizontal ? CPoint(bar.Width() / 2, GetParam().dockBar == AFX_IDW_DOCKBAR_TOP ? bar.Height() - 3 : 3)
                           : CPoint(GetParam().dockBar == AFX_IDW_DOCKBAR_LEFT ? bar.Width() - 3 : 3, bar.Height() / 2);
  // When docked at the top, the close box shares the gripper strip near y = 15, so the point is
  // taken at 107 - 20 = 87.
  CPoint gripper = horizontal ? CPoint(10, bar.Height() - 20) : CPoint(bar.Width() / 2 - 20, 10);
  auto hit = [&](CPoint local) {
    CPoint screen = scene.OnScreen(local);
    return scene.bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
  };
  EXPECT_EQ(hit(edge), HTSIZE);
  EXPECT_EQ(hit(gripper), HTCAPTION);
}

INSTANTIATE_TEST_SUITE_P(Sides, CCoolDialogBarSideTest, ::testing::ValuesIn(kSides),
                         [](const ::testing::TestParamInfo<Side>& info) { return std::string(info.param.name); });

TEST(CCoolDialogBarTest, DoubleClicksFloatAndDockTheBar)
{
  DockingScene scene;
  scene.Dock(AFX_IDW_DOCKBAR_LEFT);
  CPoint gripper = scene.OnScreen(CPoint(40, 10));
  scene.bar.SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(gripper.x, gripper.y));
  ASSERT_TRUE(scene.bar.IsFloating());
  CFrameWnd* floating = scene.bar.GetParentFrame();
  ASSERT_NE(floating, scene.frame);
  EXPECT_TRUE(floating->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)));
  EXPECT_TRUE(floating->IsWindowVisible());
  EXPECT_EQ(scene.bar.GetBarStyle() & CBRS_BORDER_ANY, DWORD(CBRS_BORDER_ANY));
  HWND floatingWindow = floating->m_hWnd;
  // A client-area double click carries client coordinates, unlike the screen point above; it sends
  // the bar back to the side it last had.
  scene.bar.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(scene.DockedSide(), UINT(AFX_IDW_DOCKBAR_LEFT));
  EXPECT_TRUE(TestApplication::RunUntil([&] { return !::IsWindow(floatingWindow); }, 1000));
}

TEST(CCoolDialogBarTest, CloseBoxHidesTheBar)
{
  DockingScene scene;
  scene.Dock(AFX_IDW_DOCKBAR_TOP);
  CPoint close = scene.OnScreen(CPoint(12, 15));
  ASSERT_EQ(scene.bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(close.x, close.y)), HTSYSMENU);
  scene.bar.SendMessage(WM_NCLBUTTONDOWN, HTSYSMENU, MAKELPARAM(close.x, close.y));
  EXPECT_FALSE(scene.bar.IsWindowVisible());
  CRect top;
  scene.frame->GetControlBar(AFX_IDW_DOCKBAR_TOP)->GetWindowRect(&top);
  EXPECT_EQ(top.Height(), 0);
}

// The edge of a bar docked at the top, dragged down or far up: the bar grows by the drag,
// but never below 32 pixels.
TEST(CCoolDialogBarTest, EdgeDragResizesDownToTheMinimum)
{
  const struct {
    int drag;
    int expected;  // the height, or 0 for the height plus the drag
  } kDrags[] = {{50, 0}, {-20, 0}, {-500, 32}};
  // From 107 pixels the drags give 157, 87 and 32, as 107 - 500 falls below the minimum. A new
  // scene each time keeps one drag from changing the start of the next.
  for (const auto& drag : kDrags) {
    DockingScene scene;
    scene.Dock(AFX_IDW_DOCKBAR_TOP);
    CRect bar = InFrame(&scene.bar, scene.frame);
    CPoint edge = scene.OnScreen(CPoint(bar.Width() / 2, bar.Height() - 3));
    scene.bar.SendMessage(WM_NCLBUTTONDOWN, HTSIZE, MAKELPARAM(edge.x, edge.y));
    CPoint end = edge + CSize(0, drag.drag);
    // With the button down the bar gets mouse positions in client coordinates. The drag of -500
    // makes y negative, and the casts to short and WORD keep its sign in the 16 bits.
    scene.bar.ScreenToClient(&end);
    scene.bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(WORD(short(end.x)), WORD(short(end.y))));
    scene.bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(WORD(short(end.x)), WORD(short(end.y))));
    EXPECT_EQ(scene.bar.GetHorzSize().cy, drag.expected ? drag.expected : bar.Height() + drag.drag) << drag.drag;
    EXPECT_EQ(InFrame(&scene.bar, scene.frame).Height(), scene.bar.GetHorzSize().cy) << drag.drag;
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

// Runs the pointer's script on a thread of its own: a drag holds the user-interface thread
// in its loop until the button goes up.
bool RunPointerScript(const std::function<void()>& script)
{
  std::atomic<bool> done{false};
  std::thread driver([&] {
    script();
    done = true;
  });
  // The message loop has to keep running here, as it handles the events the script causes. After
  // 30 seconds the result is false, but join still waits for the script to end.
  bool finished = TestApplication::RunUntil([&] { return done.load(); }, 30000);
  driver.join();
  TestApplication::RunUntil([] { return false; }, 300);
  return finished;
}

void DragTo(FakePointer& pointer, CPoint from, CPoint to)
{
  pointer.MoveTo(from.x, from.y);
  pointer.Press();
  // Multiplying before dividing makes the fifth step land exactly on the target: from 10 to 300
  // the stops are 68, 126, 184, 242 and 300.
  for (int step = 1; step <= 5; ++step)
    pointer.MoveTo(from.x + (to.x - from.x) * step / 5, from.y + (to.y - from.y) * step / 5);
  pointer.Release();
}

QImage Screen()
{
  return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

const char* const kScreenVariable = "QZ_DOCKING_SCREENSHOTS";

// In the child on the virtual display: the bar docked on each side, dragged by its gripper
// to float, dragged by its floating frame's caption to dock again, and resized by its edge.
TEST(DockingOnScreenChild, DockFloatDockAgainAndResize)
{
  const char* folder = std::getenv(kScreenVariable);
  if (!folder)
    GTEST_SKIP() << "runs only as the child of DockingOnScreen.DraggedWithTheRealPointer";
  DockingScene scene(CRect(0, 0, 640, 480));
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  ASSERT_TRUE(scene.created);
  FakePointer pointer;
  ASSERT_TRUE(pointer.IsOpen());

  for (const Side& side : kSides) {
    scene.Dock(side.dockBar);
    EXPECT_EQ(scene.DockedSide(), side.dockBar) << side.name;
    Screen().copy(0, 0, 640, 480).save(QString::fromStdString(std::string(folder) + "/docking-bar-" + side.name + ".png"));
  }

  scene.Dock(AFX_IDW_DOCKBAR_TOP);
  // The gripper runs down the left; the middle of the frame is no side's.
  ASSERT_TRUE(RunPointerScript([&] { DragTo(pointer, scene.OnScreen(CPoint(10, 70)), CPoint(300, 300)); }));
  ASSERT_TRUE(scene.bar.IsFloating());
  CFrameWnd* floating = scene.bar.GetParentFrame();
  CRect floatingRect;
  floating->GetWindowRect(&floatingRect);
  // The bar was gripped 10 pixels from its left, and the floating frame keeps that distance from
  // the pointer: 300 - 10 = 290, give or take 4.
  EXPECT_NEAR(floatingRect.left, 300 - 10, 4);
  Screen().copy(0, 0, 640, 480).save(QString::fromStdString(std::string(folder) + "/docking-bar-floating.png"));

  // The floating frame's corner follows the pointer.
  CPoint corner(floatingRect.right - 2, floatingRect.bottom - 2);
  ASSERT_TRUE(RunPointerScript([&] { DragTo(pointer, corner, corner + CSize(40, 30)); }));
  ASSERT_TRUE(scene.bar.IsFloating());
  CRect grown;
  floating->GetWindowRect(&grown);
  EXPECT_EQ(grown.TopLeft(), floatingRect.TopLeft());
  EXPECT_NEAR(grown.right, corner.x + 40, 8);
  EXPECT_NEAR(grown.bottom, corner.y + 30, 8);
  floatingRect = grown;

  // By the caption of the floating frame onto the frame's left side.
  CPoint caption = floatingRect.TopLeft() + CSize(30, 10);
  ASSERT_TRUE(RunPointerScript([&] { DragTo(pointer, caption, CPoint(8, 300)); }));
  EXPECT_EQ(scene.DockedSide(), UINT(AFX_IDW_DOCKBAR_LEFT));

  // The edge along the right, 50 pixels further right; with the tracker showing half way.
  CRect bar = InFrame(&scene.bar, scene.frame);
  CPoint edge = scene.OnScreen(CPoint(bar.Width() - 3, bar.Height() / 2));
  // Two flags let the threads take turns: halfway says the pointer has arrived with the button
  // down, shot lets the driver release it once the picture is taken.
  std::atomic<bool> halfway{false}, shot{false};
  std::thread driver([&] {
    pointer.MoveTo(edge.x, edge.y);
    pointer.Press();
    pointer.MoveTo(edge.x + 25, edge.y);
    pointer.MoveTo(edge.x + 50, edge.y);
    halfway = true;
    while (!shot)
      usleep(10000);
    pointer.Release();
  });
  // The tracker shows where the edge will go while the button is down.
  ASSERT_TRUE(TestApplication::RunUntil([&] { return halfway.load(); }, 10000));
  TestApplication::RunUntil([] { return false; }, 300);
  QImage tracking = Screen().copy(0, 0, 640, 480);
  tracking.save(QString::fromStdString(std::string(folder) + "/docking-bar-tracking.png"));
  shot = true;
  driver.join();
  TestApplication::RunUntil([] { return false; }, 300);
  QColor face(GetRValue(GetSysColor(COLOR_BTNFACE)), GetGValue(GetSysColor(COLOR_BTNFACE)),
              GetBValue(GetSysColor(COLOR_BTNFACE)));
  int inverted = 0;
  // The grab starts at the screen's origin, so screen coordinates index it directly. Of the 40
  // pixels in the column where the edge should go, more than 10 must differ from the button face.
  for (int y = edge.y - 20; y < edge.y + 20; ++y)
    inverted += tracking.pixelColor(edge.x + 50, y) != face;
  EXPECT_GT(inverted, 10);
  EXPECT_EQ(InFrame(&scene.bar, scene.frame).Width(), bar.Width() + 50);
  Screen().copy(0, 0, 640, 480).save(QString::fromStdString(std::string(folder) + "/docking-bar-resized.png"));
}

TEST(DockingOnScreen, DraggedWithTheRealPointer)
{
  std::string folder = XvfbChild::ScreenshotPath("");
  int status = XvfbChild::Run("DockingOnScreenChild.*", kScreenVariable, folder);
  if (status == -1)
    GTEST_SKIP() << "Xvfb could not start here; the docking bar was only tried offscreen";
  EXPECT_EQ(status, 0);
  // A skipped child also exits with 0, so the pictures are looked for as well; the second is
  // written by the child's last statement.
  EXPECT_FALSE(QImage(QString::fromStdString(folder + "/docking-bar-left.png")).isNull());
  EXPECT_FALSE(QImage(QString::fromStdString(folder + "/docking-bar-resized.png")).isNull());
}

}  // namespace
