/*
 * Takes one CDirectShowGraph through creation, playback, disconnection and the end of a stream,
 * and compares the messages its listener records. Graph events travel by way of a window: the
 * graph notifies mWindow, EventWindowProc passes the event to the graph in sEventGraph, and
 * HandleEvent turns it into a broadcast. The test thread has to pump messages for that to happen,
 * which WaitForEnd does. The graph may be deleted inside the broadcast, so the fixture's pointers
 * must be nulled along with it.
 */
#include "GraphTestFilters.h"

#include "windows.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

const std::vector<TestFrame> kTwoFrames = {{0, 10000000}, {10000000, 20000000}};

// A window procedure has no access to the fixture, hence this borrowed pointer. Null means that
// events are dropped.
CDirectShowGraph* sEventGraph = nullptr;

// The notification window hands the graph's message to the graph, as the video window does.
LRESULT EventWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  // A listener may delete the graph during HandleEvent, so the graph is not touched after the
  // call.
  if (message == CDirectShowGraph::kNotifyMessage && sEventGraph)
    sEventGraph->HandleEvent(UINT(wParam), LONG(lParam));
  return DefWindowProc(window, message, wParam, lParam);
}

class DirectShowGraphTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    mGraph = new CDirectShowGraph;
    mGraph->AddListener(&mListener);
  }
  // The pointer is cleared first so that a late event finds no graph. The wrappers go before the
  // graph they were built on, and the notification window goes after it. A graph already deleted
  // by a test is null here and is skipped.
  void TearDown() override
  {
    sEventGraph = nullptr;
    delete mSource;
    delete mSink;
    delete mGraph;
    if (mWindow)
      DestroyWindow(mWindow);
    CoUninitialize();
  }
  // A running graph of the test source and sink, and a second sink that is never connected.
  void BuildConnected()
  {
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(mGraph->Create());
    mSource = new CTestSourceWrapper(mGraph, "Source");
    mSink = new CTestSinkWrapper(mGraph, "Sink");
    ASSERT_TRUE(mSource->Create());
    ASSERT_TRUE(mSink->Create());
    mSource->Source()->Stream()->SetFrames(kTwoFrames);
    ASSERT_TRUE(mSource->mOutput.Connect(&mSink->mInput, nullptr));
  }
  void OpenEventWindow()
  {
    WNDCLASS windowClass = {};
    windowClass.lpfnWndProc = EventWindowProc;
    windowClass.lpszClassName = "QzGraphEvents";
    RegisterClass(&windowClass);
    mWindow = CreateWindowEx(0, "QzGraphEvents", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, mWindow);
    // Set before the graph learns of the window, so that an event cannot arrive while the pointer
    // is still null.
    sEventGraph = mGraph;
    ASSERT_TRUE(mGraph->SetNotifyWindow(mWindow));
  }
  // Delivers the window's messages until end of stream was broadcast or five seconds passed.
  bool WaitForEnd()
  {
    // The limit turns a lost event into a failed test instead of a hang, and the steady clock
    // ignores changes of the system time.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
      QzProcessPendingMessages();
      if (mEnded)
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  int Count(long message) const
  {
    return int(std::count(mListener.mMessages.begin(), mListener.mMessages.end(), message));
  }

  CDirectShowGraph* mGraph = nullptr;
  CRecordingListener mListener;
  CTestSourceWrapper* mSource = nullptr;
  CTestSinkWrapper* mSink = nullptr;
  HWND mWindow = nullptr;
  bool mEnded = false;
};

// Create sends 1000, ReconnectSeeker sends 1001 and 1000, and Release sends 1001. Releasing an
// empty graph, a second Create and connecting a connected seeker add nothing.
TEST_F(DirectShowGraphTest, CreateAndReleasePairTheSeekerBroadcasts)
{
  mGraph->Release();
  EXPECT_TRUE(mListener.mMessages.empty());
  ASSERT_TRUE(mGraph->Create());
  EXPECT_NE(nullptr, mGraph->GetGraph());
  EXPECT_TRUE(mGraph->SeekerConnected());
  IGraphBuilder* first = mGraph->GetGraph();
  // A second Create is refused and keeps the existing graph, unlike the administrator's, which
  // rebuilds.
  EXPECT_FALSE(mGraph->Create());
  EXPECT_EQ(first, mGraph->GetGraph());
  mGraph->ConnectSeeker();
  mGraph->ReconnectSeeker();
  mGraph->Release();
  EXPECT_EQ(nullptr, mGraph->GetGraph());
  EXPECT_FALSE(mGraph->SeekerConnected());
  EXPECT_EQ((std::vector<long>{1000, 1001, 1000, 1001}), mListener.mMessages);
  // With the graph released these calls have nothing to work on and must answer false.
  double seconds = 0;
  EXPECT_FALSE(mGraph->GetDuration(seconds));
  EXPECT_FALSE(mGraph->Play());
  EXPECT_FALSE(mGraph->SetNotifyWindow(nullptr));
  EXPECT_FALSE(mGraph->ShowWindow(true));
  EXPECT_FALSE(mGraph->SetDisplayWindow(nullptr));
}

TEST_F(DirectShowGraphTest, PlayPauseStopBroadcastOnlyRealChanges)
{
  BuildConnected();
  // Drops the 1000 that Create sent, leaving the state changes alone in the list.
  mListener.mMessages.clear();
  EXPECT_TRUE(mGraph->IsStopped());
  EXPECT_FALSE(mGraph->Stop());
  EXPECT_TRUE(mGraph->Pause());
  EXPECT_TRUE(mGraph->IsPaused());
  EXPECT_FALSE(mGraph->Pause());
  EXPECT_TRUE(mGraph->Play());
  EXPECT_TRUE(mGraph->IsPlaying());
  EXPECT_FALSE(mGraph->Play());
  EXPECT_TRUE(mGraph->Stop());
  EXPECT_TRUE(mGraph->IsStopped());
  // One 1003 each for Pause, Play and Stop; the refused repeats, which returned false, sent none.
  EXPECT_EQ((std::vector<long>{1003, 1003, 1003}), mListener.mMessages);
}

// What the graph does at end of stream, by what its listener does with the handled flag.
struct EndCase {
  const char* name;
  // Written into the flag the broadcast carries. Left false, the graph stops itself; set true, it
  // is left running.
  bool setHandled;
  bool deleteGraph;
  // Not looked at when deleteGraph is set, as there is then no graph to ask.
  bool stoppedAfter;
};

void PrintTo(const EndCase& test, std::ostream* out)
{
  *out << test.name;
}

class EndOfStreamTest : public DirectShowGraphTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndOfStreamTest, EndReachesTheWindowAndBecomesABroadcast)
{
  const EndCase& c = GetParam();
  BuildConnected();
  // Added but never connected: it must not hold the end of stream back.
  CTestSinkWrapper idle(mGraph, "Idle sink");
  ASSERT_TRUE(idle.Create());
  OpenEventWindow();
  size_t samplesAtEnd = 0;
  mListener.mOnEnd = [&](bool* handled) {
    mEnded = true;
    // Counted inside the broadcast, before the sink may be detached. Both frames must have arrived
    // by then.
    samplesAtEnd = mSink->Sink()->Samples().size();
    EXPECT_FALSE(*handled);
    *handled = c.setHandled;
    if (c.deleteGraph) {
      // The owner of the graph takes everything apart inside the broadcast.
      idle.SetGraph(nullptr);
      // The wrappers outlive the graph: idle is destroyed at the end of the test and the other two
      // in TearDown. They must let go of it before it is deleted.
      mSource->SetGraph(nullptr);
      mSink->SetGraph(nullptr);
      delete mGraph;
      // Nulled so that TearDown does not delete the graph again.
      mGraph = nullptr;
      sEventGraph = nullptr;
    }
  };
  ASSERT_TRUE(mGraph->Play());
  ASSERT_TRUE(WaitForEnd());
  EXPECT_EQ(2u, samplesAtEnd);
  if (c.deleteGraph)
    return;
  EXPECT_EQ(c.stoppedAfter, mGraph->IsStopped());
  // Play accounts for one 1003 and the graph's own stop for the second.
  EXPECT_EQ(c.stoppedAfter ? 2 : 1, Count(1003));
  idle.Release();
}

INSTANTIATE_TEST_SUITE_P(Listeners, EndOfStreamTest,
                         ::testing::Values(EndCase{"unhandled", false, false, true},
                                           EndCase{"handled", true, false, false},
                                           EndCase{"graphDeletedInside", false, true, false}));

TEST_F(DirectShowGraphTest, DisconnectingAPinDropsTheSeekerUntilReconnected)
{
  BuildConnected();
  mListener.mMessages.clear();
  mSink->mInput.Disconnect();
  EXPECT_FALSE(mGraph->SeekerConnected());
  EXPECT_EQ(nullptr, mSource->mOutput.GetConnectedPin());
  EXPECT_EQ(nullptr, mSink->mInput.GetConnectedPin());
  EXPECT_FALSE(mSource->Source()->GetPin(0)->IsConnected());
  double seconds = 0;
  EXPECT_FALSE(mGraph->GetPosition(seconds));
  // Without a seeker the request has no effect and sends nothing, so 1001 from the disconnection
  // stays the single message.
  mGraph->SetPosition(1.0);
  EXPECT_EQ(std::vector<long>{1001}, mListener.mMessages);
  // A pin, a null pin and no argument are all accepted; the state is checked after the last call.
  mGraph->ReconnectSeeker(&mSink->mInput);
  mGraph->ReconnectSeeker(nullptr);
  mGraph->ReconnectSeeker();
  EXPECT_TRUE(mGraph->SeekerConnected());
}

TEST(GraphTimeTest, SecondsBecomeTruncatedUnits)
{
  EXPECT_EQ(15000000, SecondsToReferenceTime(1.5));
  EXPECT_EQ(1, SecondsToReferenceTime(1.99e-7));
  // -1.99 units become -1 and not -2: the fraction is cut towards zero on both sides.
  EXPECT_EQ(-1, SecondsToReferenceTime(-1.99e-7));
  EXPECT_DOUBLE_EQ(2.5, ReferenceTimeToSeconds(25000000));
}

} // namespace
