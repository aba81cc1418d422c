#include "CDirectShowAdministrator.h"
#include "CInputFilters.h"
#include "COutputFilters.h"
#include "GraphTestFilters.h"

#include "windows.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// The test source as an input group; it offers its pin as video, or nothing.
class CTestInputFilters : public CInputFilters {
public:
  CTestInputFilters(CDirectShowGraph* graph, bool offerPin) : CInputFilters(graph), mOfferPin(offerPin) {}
  ~CTestInputFilters() override { delete mSource; }
  bool CreateFilters() override
  {
    mSource = new CTestSourceWrapper(GetGraph(), "Source");
    return true;
  }
  bool AddFilters() override
  {
    if (!mSource->Create())
      return false;
    mSource->Source()->Stream()->SetFrames({{0, 10000000}, {10000000, 20000000}});
    return true;
  }
  bool ConnectPins() override { return true; }
  void Release() override { mSource->Release(); }
  CFilterPin* GetVideoPin() override { return mOfferPin ? &mSource->mOutput : nullptr; }

  CTestSourceWrapper* mSource = nullptr;
  bool mOfferPin;
};

// The test sink as an output group, connected to the video pin.
class CTestOutputFilters : public COutputFilters {
public:
  explicit CTestOutputFilters(CDirectShowGraph* graph) : COutputFilters(graph), mSink(graph, "Sink") {}
  bool AddFilters() override { return mSink.Create(); }
  void Release() override { mSink.Release(); }
  bool Connect(CFilterPin* video, CFilterPin*) override { return video && video->Connect(&mSink.mInput, nullptr); }
  void Disconnect() override { mSink.mInput.Disconnect(); }

  CTestSinkWrapper mSink;
};

// Records the order of the template's steps; each step can be made to fail.
class CRecordingAdministrator : public CDirectShowAdministrator {
public:
  ~CRecordingAdministrator() override { Release(); }
  bool Create() override { return Step("Create", CDirectShowAdministrator::Create()); }
  void Release() override { Note("Release"), CDirectShowAdministrator::Release(); }
  bool CreateGraph() override { return Step("CreateGraph", CDirectShowAdministrator::CreateGraph()); }
  bool CreateInputFilters() override
  {
    SetInputFilters(new CTestInputFilters(GetGraph(), mOfferPin));
    return Step("CreateInputFilters", GetInputFilters()->Create());
  }
  bool CreateOutputFilters() override
  {
    SetOutputFilters(new CTestOutputFilters(GetGraph()));
    return Step("CreateOutputFilters", mOutputCreates && GetOutputFilters()->Create());
  }
  bool ConnectFilters() override { return Step("ConnectFilters", CDirectShowAdministrator::ConnectFilters()); }
  void DisconnectFilters() override { Note("DisconnectFilters"), CDirectShowAdministrator::DisconnectFilters(); }
  void ReleaseOutputFilters() override
  {
    Note("ReleaseOutputFilters"), CDirectShowAdministrator::ReleaseOutputFilters();
  }
  void ReleaseInputFilters() override { Note("ReleaseInputFilters"), CDirectShowAdministrator::ReleaseInputFilters(); }
  void ReleaseGraph() override { Note("ReleaseGraph"), CDirectShowAdministrator::ReleaseGraph(); }
  bool Stop() override { return Step("Stop", CDirectShowAdministrator::Stop()); }

  std::vector<std::string> mSteps;
  bool mOfferPin = true;
  bool mOutputCreates = true;

private:
  void Note(const char* step) { mSteps.push_back(step); }
  bool Step(const char* step, bool result)
  {
    mSteps.push_back(std::string(step) + (result ? "" : " failed"));
    return result;
  }
};

struct SMessage {
  long message;
  const void* p;
  const void* q;
};

class CMessageListener : public CListener {
public:
  bool ListenToMessage(long message, const void* p, const void* q) override
  {
    mMessages.push_back({message, p, q});
    if (message == CDirectShowAdministrator::kEndOfStream && mOnEnd)
      mOnEnd();
    return CListener::ListenToMessage(message, p, q);
  }
  std::vector<SMessage> mMessages;
  std::function<void()> mOnEnd;
};

CDirectShowGraph* sEventGraph = nullptr;

LRESULT EventWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == CDirectShowGraph::kNotifyMessage && sEventGraph)
    sEventGraph->HandleEvent(UINT(wParam), LONG(lParam));
  return DefWindowProc(window, message, wParam, lParam);
}

int FilterCount(CDirectShowGraph* graph)
{
  IEnumFilters* filters = nullptr;
  if (!graph || !graph->GetGraph() || FAILED(graph->GetGraph()->EnumFilters(&filters)))
    return -1;
  int count = 0;
  IBaseFilter* filter = nullptr;
  while (filters->Next(1, &filter, nullptr) == S_OK) {
    filter->Release();
    ++count;
  }
  filters->Release();
  return count;
}

class DirectShowAdministratorTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    mAdministrator.AddListener(&mListener);
  }
  void TearDown() override
  {
    sEventGraph = nullptr;
    mAdministrator.Release();
    if (mWindow)
      DestroyWindow(mWindow);
    CoUninitialize();
  }
  // The graph's events reach it through a window, as they do through the video window.
  void RouteEvents()
  {
    WNDCLASS windowClass = {};
    windowClass.lpfnWndProc = EventWindowProc;
    windowClass.lpszClassName = "QzAdministratorEvents";
    RegisterClass(&windowClass);
    mWindow = CreateWindowEx(0, "QzAdministratorEvents", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, mWindow);
    sEventGraph = mAdministrator.GetGraph();
    ASSERT_TRUE(sEventGraph->SetNotifyWindow(mWindow));
  }
  bool WaitForEnd()
  {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
      QzProcessPendingMessages();
      for (const SMessage& m : mListener.mMessages)
        if (m.message == CDirectShowAdministrator::kEndOfStream)
          return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  CRecordingAdministrator mAdministrator;
  CMessageListener mListener;
  HWND mWindow = nullptr;
};

TEST(DirectShowAdministratorBaseTest, BaseCreateFailsAtTheInputAndLeavesNoGraph)
{
  ASSERT_EQ(S_OK, CoInitialize(nullptr));
  {
    CDirectShowAdministrator administrator;
    administrator.Release();
    EXPECT_FALSE(administrator.Create());
    EXPECT_EQ(nullptr, administrator.GetGraph());
    EXPECT_FALSE(administrator.Play());
    EXPECT_FALSE(administrator.Stop());
    EXPECT_FALSE(administrator.Pause());
    EXPECT_FALSE(administrator.IsStopped());
    CDirectShowAdministrator copy(administrator);
    EXPECT_EQ(nullptr, copy.GetGraph());
  }
  CoUninitialize();
}

// The steps the template runs, by which step fails.
struct SStepCase {
  const char* name;
  bool offerPin;
  bool outputCreates;
  std::vector<std::string> steps;
};

class AdministratorStepTest : public DirectShowAdministratorTest, public ::testing::WithParamInterface<SStepCase> {};

const std::vector<std::string> kRelease = {"Release",      "Stop failed",         "DisconnectFilters",
                                           "ReleaseOutputFilters", "ReleaseInputFilters", "ReleaseGraph"};

std::vector<std::string> Join(std::vector<std::vector<std::string>> parts)
{
  std::vector<std::string> all;
  for (const auto& part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST_P(AdministratorStepTest, CreateRunsTheStepsInOrderAndReleasesOnFailure)
{
  const SStepCase& c = GetParam();
  mAdministrator.mOfferPin = c.offerPin;
  mAdministrator.mOutputCreates = c.outputCreates;
  bool created = mAdministrator.Create();
  EXPECT_EQ(c.steps, mAdministrator.mSteps);
  EXPECT_EQ(created, mAdministrator.GetGraph() != nullptr);
  EXPECT_EQ(created ? 2 : -1, FilterCount(mAdministrator.GetGraph()));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, AdministratorStepTest,
    ::testing::Values(
        SStepCase{"allSucceed",
                  true,
                  true,
                  Join({kRelease,
                        {"CreateGraph", "CreateInputFilters", "CreateOutputFilters", "ConnectFilters", "Create"}})},
        SStepCase{"outputFails",
                  true,
                  false,
                  Join({kRelease, {"CreateGraph", "CreateInputFilters", "CreateOutputFilters failed"}, kRelease,
                        {"Create failed"}})},
        // Neither pin: the output group's Connect answers false, and everything is disconnected.
        SStepCase{"noPins",
                  false,
                  true,
                  Join({kRelease,
                        {"CreateGraph", "CreateInputFilters", "CreateOutputFilters", "DisconnectFilters",
                         "ConnectFilters failed"},
                        kRelease,
                        {"Create failed"}})}),
    [](const ::testing::TestParamInfo<SStepCase>& info) { return std::string(info.param.name); });

TEST_F(DirectShowAdministratorTest, SecondCreateRebuildsFromScratch)
{
  ASSERT_TRUE(mAdministrator.Create());
  ASSERT_TRUE(mAdministrator.Create());
  EXPECT_EQ(2, FilterCount(mAdministrator.GetGraph()));
  EXPECT_TRUE(mAdministrator.IsStopped());
  EXPECT_FALSE(mAdministrator.Stop());
  mAdministrator.Release();
  mAdministrator.Release();
  EXPECT_EQ(nullptr, mAdministrator.GetGraph());
}

// What the administrator's owner does when the end of the stream is passed on.
struct SEndCase {
  const char* name;
  bool releaseInside;
};

class AdministratorEndTest : public DirectShowAdministratorTest, public ::testing::WithParamInterface<SEndCase> {};

TEST_P(AdministratorEndTest, EndOfStreamStopsThenPassesStateAndEndOn)
{
  ASSERT_TRUE(mAdministrator.Create());
  RouteEvents();
  CDirectShowGraph* graph = mAdministrator.GetGraph();
  if (GetParam().releaseInside)
    mListener.mOnEnd = [&] {
      mAdministrator.Stop();
      mAdministrator.Release();
      sEventGraph = nullptr;
    };
  ASSERT_TRUE(mAdministrator.Play());
  ASSERT_TRUE(WaitForEnd());
  std::vector<long> messages;
  for (const SMessage& m : mListener.mMessages) {
    messages.push_back(m.message);
    EXPECT_EQ(&mAdministrator, m.p);
    EXPECT_EQ(graph, m.q);
  }
  // Play's state change, Stop's, then the end.
  EXPECT_EQ((std::vector<long>{1003, 1003, 1002}), messages);
  if (GetParam().releaseInside) {
    EXPECT_EQ(nullptr, mAdministrator.GetGraph());
    return;
  }
  EXPECT_TRUE(mAdministrator.IsStopped());
}

TEST_F(DirectShowAdministratorTest, AnySenderOfTheEndSetsItsHandledFlag)
{
  bool handled = false;
  EXPECT_TRUE(mAdministrator.ListenToMessage(CDirectShowGraph::kEndOfStream, &handled, nullptr));
  EXPECT_TRUE(handled);
  ASSERT_EQ(1u, mListener.mMessages.size());
  EXPECT_EQ(nullptr, mListener.mMessages[0].q);
}

INSTANTIATE_TEST_SUITE_P(Owners, AdministratorEndTest,
                         ::testing::Values(SEndCase{"keeps", false}, SEndCase{"releasesInside", true}),
                         [](const ::testing::TestParamInfo<SEndCase>& info) { return std::string(info.param.name); });

} // namespace
