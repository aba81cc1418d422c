#include "CDirectShowGraph.h"
#include "CDirectShowInterface.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

// The seeker timer runs on the application's main window.
CWinApp sApplication("qzgraph_tests");

// Records what the interface asks of its control.
class CRecordingInterface : public CDirectShowInterface {
public:
  ~CRecordingInterface() override { SetGraph(nullptr); }
  void EnableSeeker(bool enable) override
  {
    mEnabled.push_back(enable);
    CDirectShowInterface::EnableSeeker(enable);
  }
  void ReflectState() override { ++mStates; }
  void ReflectSeeker() override { ++mTicks; }

  std::vector<bool> mEnabled;
  int mStates = 0;
  int mTicks = 0;
};

class CDirectShowInterfaceTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    if (!sApplication.m_pMainWnd) {
      auto* main = new CWnd;
      ASSERT_TRUE(main->CreateEx(0, nullptr, "Main", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
      sApplication.m_pMainWnd = main;
    }
  }
  void TearDown() override { CoUninitialize(); }

  // Delivers the timer's ticks for a while.
  static void Pump(int milliseconds)
  {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < until) {
      QzProcessPendingMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
};

TEST_F(CDirectShowInterfaceTest, FollowsTheSeekerAndThePlayState)
{
  CDirectShowGraph graph;
  CRecordingInterface face;
  // No seeker yet: the timer stays off and the state is shown once.
  face.SetGraph(&graph);
  EXPECT_EQ(std::vector<bool>{false}, face.mEnabled);
  EXPECT_EQ(1, face.mStates);
  Pump(40);
  EXPECT_EQ(0, face.mTicks);

  // Creating the graph connects its seeker: the position ticks.
  ASSERT_TRUE(graph.Create());
  EXPECT_EQ((std::vector<bool>{false, true}), face.mEnabled);
  Pump(80);
  EXPECT_GT(face.mTicks, 0);

  // End of stream changes nothing; a state change is shown.
  bool handled = false;
  graph.Broadcast(CDirectShowGraph::kEndOfStream, &handled, nullptr);
  EXPECT_EQ(2u, face.mEnabled.size());
  EXPECT_EQ(1, face.mStates);
  graph.Broadcast(CDirectShowGraph::kPlayStateChanged, nullptr, nullptr);
  EXPECT_EQ(2, face.mStates);

  // Releasing the graph disconnects the seeker and stops the ticks.
  graph.Release();
  EXPECT_EQ((std::vector<bool>{false, true, false}), face.mEnabled);
  int ticks = face.mTicks;
  Pump(40);
  EXPECT_EQ(ticks, face.mTicks);
}

TEST_F(CDirectShowInterfaceTest, AGraphWithASeekerStartsTheTicksAndLeavingItStopsThem)
{
  CDirectShowGraph graph;
  ASSERT_TRUE(graph.Create());
  CRecordingInterface face;
  face.SetGraph(&graph);
  face.SetGraph(&graph);
  EXPECT_EQ(std::vector<bool>{true}, face.mEnabled);
  EXPECT_EQ(1, face.mStates);
  face.SetGraph(nullptr);
  EXPECT_EQ((std::vector<bool>{true, false}), face.mEnabled);
  EXPECT_EQ(0, graph.GetListenerCount());
}

} // namespace
