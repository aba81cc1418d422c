/*
 * Plays a generated movie, red above blue, through the graph's default rendering and checks the
 * renderer's window, timing and settings. SetUp builds the graph with RenderFile and places the
 * renderer's window inside a window of the test; TearDown undoes this in the opposite sense,
 * stopping and detaching before anything is released. The tests look at the owner's pixels and at
 * the graph's events while PumpUntil keeps the window messages of their thread going, which the
 * renderer needs to show its frames. A last test asks a renderer outside any graph.
 */
#include "PlaybackFixture.h"
#include "dshow_readers.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The red-above-blue movie played through RenderFile into a renderer whose window is a child of a window of the test.
class VideoRendererTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    mFolder = std::filesystem::temp_directory_path() / ("qzvideo" + std::to_string(getpid()));
    std::filesystem::create_directories(mFolder);
    std::string path = (mFolder / "halves.avi").string();
    ASSERT_TRUE(MakeRedAboveBlueMovie(path));
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                     reinterpret_cast<void**>(&mGraph)));
    ASSERT_EQ(S_OK, mGraph->RenderFile(std::u16string(path.begin(), path.end()).c_str(), nullptr));
    ASSERT_EQ(S_OK, mGraph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&mControl)));
    ASSERT_EQ(S_OK, mGraph->QueryInterface(IID_IMediaEvent, reinterpret_cast<void**>(&mEvents)));
    ASSERT_EQ(S_OK, mGraph->QueryInterface(IID_IVideoWindow, reinterpret_cast<void**>(&mWindow)));
    mOwner = MakePlaybackWindow(200, 150);
    ASSERT_EQ(S_OK, mWindow->put_Owner(OAHWND(mOwner)));
    // The place lies inside the 200x150 owner. The movie is 64x48, so 160x120 stretches it 2.5
    // times in both directions and the picture checks cover scaling too.
    for (auto [put, value] : {std::pair{&IVideoWindow::put_Left, 0}, {&IVideoWindow::put_Top, 0},
                              {&IVideoWindow::put_Width, 160}, {&IVideoWindow::put_Height, 120}})
      EXPECT_EQ(S_OK, (mWindow->*put)(value));
    ASSERT_EQ(S_OK, mWindow->put_WindowStyle(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
  }

  void TearDown() override
  {
    // The members are null if SetUp ended early, so each is tested before use.
    if (mControl)
      mControl->Stop();
    if (mWindow) {
      // The window is hidden and taken out of its owner first; a child window would otherwise be
      // destroyed together with the owner below.
      mWindow->put_Visible(OAFALSE);
      mWindow->put_MessageDrain(0);
      mWindow->put_Owner(0);
    }
    Drop(mWindow);
    Drop(mEvents);
    Drop(mControl);
    Drop(mGraph);
    if (mOwner)
      DestroyWindow(mOwner);
    CoUninitialize();
    std::filesystem::remove_all(mFolder);
  }

  // The renderer's window inside the owner.
  HWND Renderer() { return GetWindow(mOwner, GW_CHILD); }

  bool ShowsTheHalves() { return ShowsRedAboveBlue(mOwner, 160, 120); }

  bool Completed()
  {
    LONG code = 0;
    LONG_PTR first = 0, second = 0;
    // A timeout of zero empties the queue without waiting. Reading removes an event, so mCompleted
    // remembers the completion for later calls.
    while (mEvents->GetEvent(&code, &first, &second, 0) == S_OK)
      if (code == EC_COMPLETE)
        mCompleted = true;
    return mCompleted;
  }

  // Seconds from Run to the end of the stream, with the user-interface thread running.
  double PlayToEnd()
  {
    // Forgets the completion of an earlier run, which would end the wait at once.
    mCompleted = false;
    auto began = std::chrono::steady_clock::now();
    // The -1 for a failed start or a wait in vain lies below every duration, so the caller's lower
    // bound fails.
    if (FAILED(mControl->Run()) || !PumpUntil([this] { return Completed(); }))
      return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  }

  std::filesystem::path mFolder;
  IGraphBuilder* mGraph = nullptr;
  IMediaControl* mControl = nullptr;
  IMediaEvent* mEvents = nullptr;
  IVideoWindow* mWindow = nullptr;
  HWND mOwner = nullptr;
  bool mCompleted = false;
};

// The pictures reach the owner's window the right way up, scaled to the renderer's place,
// and the movie lasts its two seconds on the graph's clock.
TEST_F(VideoRendererTest, ShowsThePicturesInTheOwnerInTheirTime)
{
  // Only a lower bound is checked: frames shown without regard to the clock would finish well
  // before 1.8 of the two seconds, while a slow machine may take longer.
  auto began = std::chrono::steady_clock::now();
  ASSERT_EQ(S_OK, mControl->Run());
  EXPECT_TRUE(PumpUntil([this] { return ShowsTheHalves(); }));
  EXPECT_TRUE(PumpUntil([this] { return Completed(); }));
  EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(), 1.8);
  ASSERT_TRUE(IsChild(mOwner, Renderer()));
  long visible = OAFALSE;
  // The test never calls put_Visible, so the renderer has to show its window by itself when it
  // runs.
  EXPECT_EQ(S_OK, mWindow->get_Visible(&visible));
  EXPECT_EQ(OATRUE, visible);
}

// A pause shows its first picture at once, before the clock runs.
TEST_F(VideoRendererTest, APauseShowsTheFirstPicture)
{
  // Pause may answer S_FALSE while the first picture is still on its way, so any success code will
  // do.
  ASSERT_TRUE(SUCCEEDED(mControl->Pause()));
  EXPECT_TRUE(PumpUntil([this] { return ShowsTheHalves(); }));
}

// Stop on the user-interface thread returns while the stream runs, also when that thread
// has not handled the frames handed to it, and the graph plays again afterwards.
TEST_F(VideoRendererTest, StopsOnTheUserInterfaceThreadAndRunsAgain)
{
  ASSERT_EQ(S_OK, mControl->Run());
  // Sleeps without handling messages, so that frames handed to this thread are still waiting when
  // Stop is called. A Stop that waited for them here would never return.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(S_OK, mControl->Stop());
  // About half a second of a two-second movie has passed, so the end can't have been reported.
  EXPECT_FALSE(Completed());
  IMediaSeeking* seeking = nullptr;
  ASSERT_EQ(S_OK, mGraph->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&seeking)));
  LONGLONG start = 0;
  // Stopping does not rewind a graph; the seek puts the next run at the beginning.
  EXPECT_EQ(S_OK, seeking->SetPositions(&start, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning));
  Drop(seeking);
  ASSERT_EQ(S_OK, mControl->Run());
  PumpUntil([this] { return ShowsTheHalves(); });
  EXPECT_EQ(S_OK, mControl->Stop());
  EXPECT_GE(PlayToEnd(), 1.8);
}

// The picture's size and frame time; the window's place, style, drain and full screen.
TEST_F(VideoRendererTest, TellsThePictureAndKeepsTheWindowsSettings)
{
  IBasicVideo* video = nullptr;
  ASSERT_EQ(S_OK, mGraph->QueryInterface(IID_IBasicVideo, reinterpret_cast<void**>(&video)));
  long width = 0, height = 0;
  EXPECT_EQ(S_OK, video->GetVideoSize(&width, &height));
  EXPECT_EQ(64, width);
  EXPECT_EQ(48, height);
  REFTIME frameTime = 0;
  EXPECT_EQ(S_OK, video->get_AvgTimePerFrame(&frameTime));
  // REFTIME is in seconds, so 0.1 stands for ten frames a second.
  EXPECT_DOUBLE_EQ(0.1, frameTime);
  Drop(video);

  long value = 0;
  for (auto [get, expected] : {std::pair{&IVideoWindow::get_Left, 0L}, {&IVideoWindow::get_Top, 0L},
                               {&IVideoWindow::get_Width, 160L}, {&IVideoWindow::get_Height, 120L}}) {
    EXPECT_EQ(S_OK, (mWindow->*get)(&value));
    EXPECT_EQ(expected, value);
  }
  RECT place;
  GetWindowRect(Renderer(), &place);
  EXPECT_EQ(160, place.right - place.left);
  // The comma runs the getter before its result is compared. WS_VISIBLE is masked out because
  // showing the window changes that bit, not the style that was set.
  EXPECT_EQ(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, (mWindow->get_WindowStyle(&value), value & ~WS_VISIBLE));
  // Both refused values must leave the settings alone: the width is still expected to be 160 after
  // full screen.
  EXPECT_EQ(E_INVALIDARG, mWindow->put_WindowStyle(WS_CHILD | WS_VSCROLL));
  EXPECT_EQ(E_INVALIDARG, mWindow->put_Width(-1));

  HWND drain = MakePlaybackWindow(50, 50);
  // Empties the record, so that only messages sent below can appear in it.
  ClearDrainedMessages();
  ASSERT_EQ(S_OK, mWindow->put_MessageDrain(OAHWND(drain)));
  SendMessage(Renderer(), WM_LBUTTONDOWN, 0, 0);
  SendMessage(Renderer(), WM_PAINT, 0, 0);
  // Lets queued messages be handled before the record is read. The click must have reached the
  // drain and the paint message must not, as painting is the renderer's own business.
  QzProcessPendingMessages();
  EXPECT_EQ(std::vector<UINT>{WM_LBUTTONDOWN}, DrainedMessages());
  // Detached before the drain is destroyed, so the renderer doesn't keep a dead handle.
  mWindow->put_MessageDrain(0);
  DestroyWindow(drain);

  // Taken while the window is still a child: Renderer() searches the owner's children and would
  // not find it in full screen.
  HWND renderer = Renderer();
  ASSERT_EQ(S_OK, mWindow->put_FullScreenMode(OATRUE));
  EXPECT_EQ(S_OK, mWindow->get_FullScreenMode(&value));
  EXPECT_EQ(OATRUE, value);
  EXPECT_FALSE(IsChild(mOwner, renderer));
  GetWindowRect(renderer, &place);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), place.right - place.left);
  ASSERT_EQ(S_OK, mWindow->put_FullScreenMode(OAFALSE));
  // Leaving full screen has to restore both the owner and the old size.
  EXPECT_TRUE(IsChild(mOwner, renderer));
  GetWindowRect(renderer, &place);
  EXPECT_EQ(160, place.right - place.left);
}

// Without an input type the renderer knows no picture.
TEST(VideoRenderer, KnowsNoPictureUnconnected)
{
  ASSERT_EQ(S_OK, CoInitialize(nullptr));
  IBasicVideo* video = nullptr;
  // Created directly, outside a graph, so its input has never been connected.
  ASSERT_EQ(S_OK, CoCreateInstance(CLSID_VideoRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBasicVideo,
                                   reinterpret_cast<void**>(&video)));
  long width = 0, height = 0;
  EXPECT_EQ(VFW_E_NOT_CONNECTED, video->GetVideoSize(&width, &height));
  // The null pointer is reported ahead of the missing connection, although both apply here.
  EXPECT_EQ(E_POINTER, video->get_VideoWidth(nullptr));
  Drop(video);
  CoUninitialize();
}

} // namespace
