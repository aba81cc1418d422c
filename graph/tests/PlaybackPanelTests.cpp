/*
 * Drives the playback bar as a user would and compares it with the graph it controls. The fixture
 * builds a host window, the panel in it and an administrator that plays a file; Open creates the
 * graph and only then hands it to the panel. Control runs both ways: clicks and the slider change
 * the graph, and the graph's state comes back as enabled buttons and a moving thumb. The latter
 * needs messages to be processed, which PumpUntil does while it waits.
 */
#include "CDirectShowGraph.h"
#include "CFilePlaybackAdministrator.h"
#include "CPlayBackPanel.h"
#include "CSimplePlaybackPanel.h"
#include "FilterModule.h"
#include "MovieFixtures.h"
#include "SoundFixtures.h"
#include "TemporaryRegistry.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace {

// Finds the Qt widget behind a window by the handle kept in its property, so that a test can send
// it Qt events. Null when no widget carries the handle.
QWidget* WidgetOf(CWnd& window)
{
  for (QWidget* widget : QApplication::allWidgets())
    if (widget->property("qzHwnd").value<quintptr>() == quintptr(window.GetSafeHwnd()))
      return widget;
  return nullptr;
}

// Gives the rectangle in the parent's coordinates, so positions of sibling controls can be
// compared directly.
CRect InParent(CWnd* window)
{
  CRect rect;
  window->GetWindowRect(&rect);
  window->GetParent()->ScreenToClient(&rect);
  return rect;
}

class PlaybackPanelTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    ASSERT_TRUE(RegisterFilterModule());
    ASSERT_TRUE(mHost.CreateEx(0, nullptr, "Host", WS_OVERLAPPEDWINDOW, 0, 0, 600, 60, nullptr, nullptr));
    // The seeker timer runs on the application's main window.
    if (!AfxGetApp()->m_pMainWnd)
      AfxGetApp()->m_pMainWnd = &mHost;
    mHost.ShowWindow(SW_SHOW);
    ASSERT_TRUE(mPanel.CreateInWindow(&mHost));
    mPanel.ShowWindow(SW_SHOW);
  }
  void TearDown() override
  {
    // The panel lets go of the graph before the administrator releases it, and is destroyed before
    // its host.
    mPanel.SetGraph(nullptr);
    mAdministrator.Release();
    mPanel.DestroyWindow();
    // Only a main window set by this fixture is cleared, before the host it points to is
    // destroyed.
    if (AfxGetApp()->m_pMainWnd == &mHost)
      AfxGetApp()->m_pMainWnd = nullptr;
    mHost.DestroyWindow();
    CoFreeUnusedLibraries();
    CoUninitialize();
  }
  std::string Path(const char* name) const { return mStore.Folder() + "/" + name; }
  bool Open(const std::string& path)
  {
    mAdministrator.SetFilePath(path.c_str());
    if (!mAdministrator.Create())
      return false;
    // Reached only after a successful Create, so a file that fails leaves the panel without a
    // graph.
    mPanel.SetGraph(mAdministrator.GetGraph());
    return true;
  }
  CWnd* Item(int id) { return mPanel.GetDlgItem(id); }
  CSliderCtrl* Slider() { return static_cast<CSliderCtrl*>(Item(CPlayBackPanel::kTimeSlider)); }
  // Which of Play, Pause and Stop are enabled.
  std::string Enabled()
  {
    // One digit per button in that order: "101" means Play and Stop can be used and Pause cannot.
    std::string enabled;
    for (int id : {CPlayBackPanel::kPlayButton, CPlayBackPanel::kPauseButton, CPlayBackPanel::kStopButton})
      enabled += Item(id)->IsWindowEnabled() ? '1' : '0';
    return enabled;
  }
  void Click(int id) { Item(id)->SendMessage(BM_CLICK); }
  static bool PumpUntil(const std::function<bool()>& condition)
  {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition() && std::chrono::steady_clock::now() < until) {
      QzProcessPendingMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked once more after the loop, so a condition that came true during the last sleep still
    // counts. The wait ends after five seconds at the latest.
    return condition();
  }
  double Position()
  {
    // Starts at -1 so that a position that was never written cannot pass for the beginning.
    double seconds = -1;
    mAdministrator.GetGraph()->GetPosition(seconds);
    return seconds;
  }

  TemporaryRegistry mStore;
  CWnd mHost;
  CPlayBackPanel mPanel;
  CFilePlaybackAdministrator mAdministrator;
};

// The buttons touch, ending where the template's Stop ends, and keep to the right edge as the
// bar widens; the track bar takes the growth.
TEST_F(PlaybackPanelTest, ButtonsShowTheirIconsAndFollowTheRightEdge)
{
  CRect stop = InParent(Item(CPlayBackPanel::kStopButton));
  CRect pause = InParent(Item(CPlayBackPanel::kPauseButton));
  CRect play = InParent(Item(CPlayBackPanel::kPlayButton));
  EXPECT_EQ(pause.right, stop.left);
  EXPECT_EQ(play.right, pause.left);
  EXPECT_EQ(play.Size(), stop.Size());
  EXPECT_EQ(pause.Size(), stop.Size());
  for (int id : {CPlayBackPanel::kPlayButton, CPlayBackPanel::kPauseButton, CPlayBackPanel::kStopButton})
    EXPECT_NE(static_cast<CButton*>(Item(id))->GetIcon(), nullptr) << id;
  CString text;
  Item(CPlayBackPanel::kPlayButton)->GetWindowText(text);
  EXPECT_STREQ(text, "Play");

  CRect slider = InParent(Slider());
  CRect panel;
  mPanel.GetClientRect(&panel);
  // Only the width grows, by 100: the buttons must shift by that much with their size unchanged,
  // and the slider must keep its left edge.
  mPanel.MoveWindow(0, 0, panel.Width() + 100, panel.Height());
  stop.OffsetRect(100, 0);
  play.OffsetRect(100, 0);
  EXPECT_EQ(InParent(Item(CPlayBackPanel::kStopButton)), stop);
  EXPECT_EQ(InParent(Item(CPlayBackPanel::kPlayButton)), play);
  CRect wider = InParent(Slider());
  EXPECT_EQ(wider.left, slider.left);
  EXPECT_EQ(wider.Width(), slider.Width() + 100);
}

// Without a graph nothing is enabled and a click does nothing; with one, each button drives
// the graph and the buttons follow its state.
TEST_F(PlaybackPanelTest, ButtonsDriveTheGraphAndFollowItsState)
{
  EXPECT_EQ("000", Enabled());
  // Play is disabled at this point, so the command is sent straight to the panel, as the button
  // would send it.
  mPanel.SendMessage(WM_COMMAND, MAKEWPARAM(CPlayBackPanel::kPlayButton, BN_CLICKED),
                     LPARAM(Item(CPlayBackPanel::kPlayButton)->GetSafeHwnd()));

  // Three seconds of movie give the track bar its end at 30 tenths.
  ASSERT_TRUE(MakeMovie(Path("movie.avi"), {64, 48, 3, "mjpeg", "pcm_s16le"}));
  ASSERT_TRUE(Open(Path("movie.avi")));
  CDirectShowGraph* graph = mAdministrator.GetGraph();
  ASSERT_TRUE(graph->IsStopped());
  EXPECT_EQ("100", Enabled());

  Click(CPlayBackPanel::kPlayButton);
  EXPECT_TRUE(graph->IsPlaying());
  EXPECT_EQ("011", Enabled());
  // The seeker ticks while the graph plays: the track bar follows.
  EXPECT_TRUE(PumpUntil([&] { return Slider()->GetPos() >= 3; }));
  EXPECT_EQ(30, Slider()->GetRangeMax());

  Click(CPlayBackPanel::kPauseButton);
  EXPECT_TRUE(PumpUntil([&] { return graph->IsPaused(); }));
  EXPECT_EQ("101", Enabled());
  // The thumb had reached 3, which rounding allows from 0.25 seconds on, so the paused position
  // must lie beyond 0.2.
  EXPECT_GT(Position(), 0.2);

  Click(CPlayBackPanel::kStopButton);
  EXPECT_TRUE(graph->IsStopped());
  EXPECT_EQ("100", Enabled());
  // Stop also rewinds, unlike Pause.
  EXPECT_DOUBLE_EQ(0, Position());
}

// The track bar works in tenths of a second, rounded to the nearest; letting its thumb go
// moves the graph there and pauses a graph that is not playing.
TEST_F(PlaybackPanelTest, TrackBarCountsTenthsOfASecond)
{
  WriteTone(Path("tone.wav"), 12.34);
  ASSERT_TRUE(Open(Path("tone.wav")));
  CDirectShowGraph* graph = mAdministrator.GetGraph();
  // 5.06 seconds are 50.6 tenths and show as 51; the length of 12.34 seconds is 123.4 tenths and
  // gives 123. The graph is not playing, so the panel is told to read the position itself.
  graph->SetPosition(5.06);
  mPanel.ReflectSeeker();
  EXPECT_EQ(0, Slider()->GetRangeMin());
  EXPECT_EQ(123, Slider()->GetRangeMax());
  EXPECT_EQ(51, Slider()->GetPos());

  // Setting the thumb does not move the graph; the mouse release sent below does.
  Slider()->SetPos(50);
  QWidget* bar = WidgetOf(*Slider());
  ASSERT_NE(bar, nullptr);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(bar->mapToGlobal(QPoint(5, 5))),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(bar, &release);
  // The graph goes to the thumb's 50 tenths, wherever on the bar the button was released.
  EXPECT_NEAR(5.0, Position(), 1e-6);
  EXPECT_TRUE(PumpUntil([&] { return graph->IsPaused(); }));
}

// The simple panel writes only whether the graph has a seeker.
TEST(SimplePlaybackPanel, WritesWhetherASeekerIsConnected)
{
  ASSERT_EQ(S_OK, CoInitialize(nullptr));
  CSimplePlaybackPanel panel;
  EXPECT_STREQ(panel.GetText(), "Testing");
  {
    CDirectShowGraph graph;
    // The graph is handed over before it is created, so it has no seeker yet. Creating it must
    // change the text without another call to SetGraph.
    panel.SetGraph(&graph);
    EXPECT_STREQ(panel.GetText(), "Disconnected");
    ASSERT_TRUE(graph.Create());
    EXPECT_STREQ(panel.GetText(), "Connected");
    // The panel forgets the graph before the block ends and destroys it.
    panel.SetGraph(nullptr);
    EXPECT_STREQ(panel.GetText(), "Disconnected");
  }
  CoUninitialize();
}

} // namespace
