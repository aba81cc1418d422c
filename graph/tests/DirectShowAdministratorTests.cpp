/*
 * Drives the administrator's build and teardown against a one-filter source and a one-filter sink,
 * and checks step order, cleanup after failure and the messages passed on at the end of a stream.
 * CRecordingAdministrator overrides the virtual steps to log them in mSteps around the base's
 * work, so the log shows the order in which the base calls them. Its flags reach the two test
 * filter groups and decide where a build breaks or a stream fails. CAdministratorRun is attached
 * to the administrator, plays it and collects what it broadcasts. COM has to be open before a
 * graph is made and stay open until the graph is released.
 */
#include "AdministratorRun.h"
#include "CInputFilters.h"
#include "COutputFilters.h"
#include "CDirectShowWindow.h"
#include "GraphContents.h"
#include "GraphTestFilters.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The test source as an input group; it offers its pin as video, or nothing.
class CTestInputFilters : public CInputFilters {
public:
  // With offerPin false GetVideoPin answers null, which is how a test makes the connection fail
  // after both groups were created. failAt is handed unchanged to the stream.
  CTestInputFilters(CDirectShowGraph* graph, bool offerPin, int failAt)
      : CInputFilters(graph), mOfferPin(offerPin), mFailAt(failAt)
  {
  }
  // mSource is null until CreateFilters runs, and deleting null does nothing.
  ~CTestInputFilters() override { delete mSource; }
  // Allocates just the wrapper; its filter comes into being in AddFilters, which dereferences
  // mSource and so has to run after this step.
  bool CreateFilters() override
  {
    mSource = new CTestSourceWrapper(GetGraph(), "Source");
    return true;
  }
  bool AddFilters() override
  {
    if (!mSource->Create())
      return false;
    // Two adjoining frames of one second each, since 10000000 time units make a second.
    mSource->Source()->Stream()->SetFrames({{0, 10000000}, {10000000, 20000000}}, mFailAt);
    return true;
  }
  // The group holds a single filter, so there is nothing to join inside it.
  bool ConnectPins() override { return true; }
  void Release() override { mSource->Release(); }
  // The pin is a member of the wrapper, so the caller gets a borrowed pointer that ends with
  // mSource.
  CFilterPin* GetVideoPin() override { return mOfferPin ? &mSource->mOutput : nullptr; }

  CTestSourceWrapper* mSource = nullptr;
  bool mOfferPin;
  int mFailAt;
};

// The test sink as an output group, connected to the video pin.
class CTestOutputFilters : public COutputFilters {
public:
  explicit CTestOutputFilters(CDirectShowGraph* graph) : COutputFilters(graph), mSink(graph, "Sink") {}
  bool AddFilters() override { return mSink.Create(); }
  void Release() override { mSink.Release(); }
  // A null video pin gives false before anything is connected. The second pin is ignored, as the
  // sink has one input.
  bool Connect(CFilterPin* video, CFilterPin*) override { return video && video->Connect(&mSink.mInput, nullptr); }
  void Disconnect() override { mSink.mInput.Disconnect(); }

  CTestSinkWrapper mSink;
};

// Records the order of the template's steps; each step can be made to fail.
class CRecordingAdministrator : public CDirectShowAdministrator {
public:
  // Released here because the overrides can still be reached; once the base destructor runs,
  // virtual calls end in the base versions.
  ~CRecordingAdministrator() override { Release(); }
  // The base call is an argument, so it finishes before Step logs. "Create" therefore follows the
  // steps it ran, as at the end of the allSucceed case.
  bool Create() override { return Step("Create", CDirectShowAdministrator::Create()); }
  // The comma puts the note first, so "Release" stands before the teardown steps it sets off, the
  // opposite of Create.
  void Release() override { Note("Release"), CDirectShowAdministrator::Release(); }
  bool CreateGraph() override { return Step("CreateGraph", CDirectShowAdministrator::CreateGraph()); }
  // Installs the test group instead of forwarding to the base. The group is built on GetGraph(),
  // so CreateGraph must have succeeded.
  bool CreateInputFilters() override
  {
    SetInputFilters(new CTestInputFilters(GetGraph(), mOfferPin, mFailAt));
    return Step("CreateInputFilters", GetInputFilters()->Create());
  }
  bool CreateOutputFilters() override
  {
    SetOutputFilters(new CTestOutputFilters(GetGraph()));
    // With mOutputCreates false the group is installed but its Create is skipped, so the sink is
    // not added and the step counts as failed.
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

  // Grows over the administrator's whole life and is not cleared, so a comparison of the full list
  // has to come after a single Create.
  std::vector<std::string> mSteps;
  bool mOfferPin = true;
  bool mOutputCreates = true;
  // The frame at which the source fails; -1 sends them all.
  int mFailAt = -1;

private:
  void Note(const char* step) { mSteps.push_back(step); }
  bool Step(const char* step, bool result)
  {
    mSteps.push_back(std::string(step) + (result ? "" : " failed"));
    return result;
  }
};

class DirectShowAdministratorTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(S_OK, CoInitialize(nullptr)); }
  // The graph's interfaces must go before COM is closed. The administrator's destructor runs later
  // still and finds nothing left to release.
  void TearDown() override
  {
    mAdministrator.Release();
    CoUninitialize();
  }

  CRecordingAdministrator mAdministrator;
  // Declared after the administrator whose address it takes, so it is also destroyed first.
  CAdministratorRun mRun{&mAdministrator};
};

TEST(DirectShowAdministratorBaseTest, BaseCreateFailsAtTheInputAndLeavesNoGraph)
{
  ASSERT_EQ(S_OK, CoInitialize(nullptr));
  {
    // The inner block ends the administrator and its copy before CoUninitialize.
    CDirectShowAdministrator administrator;
    administrator.Release();
    EXPECT_FALSE(administrator.Create());
    EXPECT_EQ(nullptr, administrator.GetGraph());
    EXPECT_FALSE(administrator.Play());
    EXPECT_FALSE(administrator.Stop());
    EXPECT_FALSE(administrator.Pause());
    // Without a graph there is no state to report, so even the question whether it is stopped is
    // answered false.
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

// The test library finds this function by the argument's type and prints the case's name in place
// of its raw bytes.
void PrintTo(const SStepCase& test, std::ostream* out)
{
  *out << test.name;
}

class AdministratorStepTest : public DirectShowAdministratorTest, public ::testing::WithParamInterface<SStepCase> {};

// What one Release logs. Stop fails in these cases because nothing is playing, either for want of
// a graph or because it was just built. The pins are parted before the filters go, and the graph
// goes last.
const std::vector<std::string> kRelease = {"Release",      "Stop failed",         "DisconnectFilters",
                                           "ReleaseOutputFilters", "ReleaseInputFilters", "ReleaseGraph"};

// Strings the parts together in the given order and keeps repeats, so kRelease can stand both
// before and after the build steps.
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
  // Source and sink make two filters. After a failure FiltersIn gets a null graph and has to give
  // an empty list.
  EXPECT_EQ(created ? 2u : 0u, FiltersIn(mAdministrator.GetGraph()).size());
}

// Create starts with a full Release even on a new administrator, so kRelease opens each list. A
// failed step ends the build, runs Release a second time and logs "Create failed" last: for
// outputFails, ConnectFilters is not reached.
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
                        {"Create failed"}})}));

TEST_F(DirectShowAdministratorTest, SecondCreateRebuildsFromScratch)
{
  ASSERT_TRUE(mAdministrator.Create());
  ASSERT_TRUE(mAdministrator.Create());
  // Two filters and not four: the second Create released the first graph before building.
  EXPECT_EQ(2u, FiltersIn(mAdministrator.GetGraph()).size());
  EXPECT_TRUE(mAdministrator.IsStopped());
  EXPECT_FALSE(mAdministrator.Stop());
  mAdministrator.Release();
  mAdministrator.Release();
  EXPECT_EQ(nullptr, mAdministrator.GetGraph());
}

// What the administrator's owner does when the end of the stream is passed on, and whether
// the stream ends or stops on an error.
struct SEndCase {
  const char* name;
  // True makes the listener stop and release the administrator from within the end message.
  bool releaseInside;
  int failAt;
  // The message expected last: 1002 when the frames run out, 1004 when the source fails.
  long end;
};

void PrintTo(const SEndCase& test, std::ostream* out)
{
  *out << test.name;
}

class AdministratorEndTest : public DirectShowAdministratorTest, public ::testing::WithParamInterface<SEndCase> {};

TEST_P(AdministratorEndTest, EndOfStreamStopsThenPassesStateAndEndOn)
{
  mAdministrator.mFailAt = GetParam().failAt;
  ASSERT_TRUE(mAdministrator.Create());
  // Kept for comparison with the messages, because GetGraph() is null afterwards when the owner
  // releases inside the broadcast.
  CDirectShowGraph* graph = mAdministrator.GetGraph();
  if (GetParam().releaseInside)
    mRun.mOnEnd = [&] {
      mAdministrator.Stop();
      mAdministrator.Release();
    };
  ASSERT_TRUE(mRun.PlayToEnd(5));
  std::vector<long> messages;
  for (const SAdministratorMessage& m : mRun.mMessages) {
    messages.push_back(m.message);
    EXPECT_EQ(&mAdministrator, m.p);
    EXPECT_EQ(graph, m.q);
  }
  // Play's state change, Stop's, then the end.
  EXPECT_EQ((std::vector<long>{1003, 1003, GetParam().end}), messages);
  // IsStopped would answer false without a graph, so this case checks the missing graph and
  // leaves.
  if (GetParam().releaseInside) {
    EXPECT_EQ(nullptr, mAdministrator.GetGraph());
    return;
  }
  EXPECT_TRUE(mAdministrator.IsStopped());
}

TEST_F(DirectShowAdministratorTest, TheVideoWindowHandsTheGraphItsEvents)
{
  WNDCLASS windowClass = {};
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.lpszClassName = "QzAdministratorParent";
  RegisterClass(&windowClass);
  // A WS_CHILD window needs a parent, and this plain one serves no other purpose.
  HWND parent = CreateWindowEx(0, "QzAdministratorParent", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 160, nullptr, nullptr,
                               nullptr, nullptr);
  CDirectShowWindow window;
  ASSERT_TRUE(window.Create(nullptr, "", WS_CHILD, CRect(0, 0, 160, 120), CWnd::FromHandle(parent), 100));
  // Set before Create, so that the new graph is made known to the window during the build.
  mAdministrator.SetVideoWindow(&window);
  ASSERT_TRUE(mAdministrator.Create());
  EXPECT_EQ(mAdministrator.GetGraph(), window.GetGraph());
  ASSERT_TRUE(mRun.PlayToEnd(5));
  // The window outlives the graph, so Release has to clear the pointer it holds.
  mAdministrator.Release();
  EXPECT_EQ(nullptr, window.GetGraph());
  window.DestroyWindow();
  DestroyWindow(parent);
}

// No graph exists here, so there is no state change to report: one message arrives instead of
// three, with the sender's null passed on as q.
TEST_F(DirectShowAdministratorTest, AnySenderOfTheEndSetsItsHandledFlag)
{
  bool handled = false;
  EXPECT_TRUE(mAdministrator.ListenToMessage(CDirectShowGraph::kEndOfStream, &handled, nullptr));
  EXPECT_TRUE(handled);
  ASSERT_EQ(1u, mRun.mMessages.size());
  EXPECT_EQ(nullptr, mRun.mMessages[0].q);
}

INSTANTIATE_TEST_SUITE_P(Owners, AdministratorEndTest,
                         ::testing::Values(SEndCase{"keeps", false, -1, 1002}, SEndCase{"releasesInside", true, -1, 1002},
                                           SEndCase{"aborted", false, 1, 1004},
                                           SEndCase{"abortedReleasesInside", true, 1, 1004}));

} // namespace
