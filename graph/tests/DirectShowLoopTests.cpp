/*
 * Runs CDirectShowLoop over lists of WAV conversions and checks item order, skipped failures,
 * messages and cancelling. The loop steers CConversionLoop through its overrides: it asks for an
 * administrator, moves on with NextItem, starts the conversion in ProcessItem and reports through
 * FailItem and FinishLoop. Later items start from end-of-stream messages that arrive through the
 * video window, so the list advances just while the test thread pumps messages.
 */
#include "CAudioConverterAdministrator.h"
#include "CDirectShowLoop.h"
#include "FilterModule.h"
#include "MediaProbe.h"
#include "MovieFixtures.h"
#include "TemporaryRegistry.h"
#include "TestVideoWindow.h"
#include "objbase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// Converts WAV files one after the other, recording what the loop asks of it.
class CConversionLoop : public CDirectShowLoop {
public:
  // Counts the request even when it answers null, which stands for an administrator that could not
  // be made.
  CDirectShowAdministrator* CreateAdministrator() override
  {
    ++mAdministratorsMade;
    return mMakesAdministrator ? new CAudioConverterAdministrator : nullptr;
  }
  // mCurrent starts at -1, so the first call selects item 0. With an empty list that call already
  // gives false, because 0 is not below 0.
  bool NextItem() override { return ++mCurrent < int(mInputs.size()); }
  bool ProcessItem() override
  {
    // The cast relies on CreateAdministrator above having made this very type.
    auto* converter = static_cast<CAudioConverterAdministrator*>(GetAdministrator());
    converter->SetInputFile(mInputs[mCurrent].c_str());
    converter->SetInputSplitterType(kSplitterWav);
    converter->SetFilePath(mOutputs[mCurrent].c_str());
    converter->SetSplitterType(kSplitterWav);
    // Play is tried only after a successful Create. False from either makes the loop call FailItem
    // and go on, as happens with the missing input.
    return converter->Create() && converter->Play();
  }
  void FailItem() override { mFailed.push_back(mCurrent); }
  void FinishLoop() override { ++mFinished; }

  std::vector<std::string> mInputs;
  std::vector<std::string> mOutputs;
  std::vector<int> mFailed;
  int mCurrent = -1;
  int mFinished = 0;
  int mAdministratorsMade = 0;
  bool mMakesAdministrator = true;
};

class CLoopListener : public CListener {
public:
  bool ListenToMessage(long message, const void* p, const void* q) override
  {
    // Other messages go to the base class unrecorded, so the lists compared below hold nothing but
    // loop messages.
    if (message == CDirectShowLoop::kItemStarted || message == CDirectShowLoop::kLoopFinished) {
      mMessages.push_back(message);
      EXPECT_EQ(mLoop, p);
      EXPECT_EQ(nullptr, q);
      return true;
    }
    return CListener::ListenToMessage(message, p, q);
  }
  const CDirectShowLoop* mLoop = nullptr;
  std::vector<long> mMessages;
};

class DirectShowLoopTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    ASSERT_TRUE(RegisterFilterModule());
    mLoop.SetVideoWindow(mWindow.Window());
    mLoop.AddListener(&mListener);
    mListener.mLoop = &mLoop;
  }
  // Cancel lets go of any running graph while COM is still open. After that the filter libraries
  // have no objects left and can be unloaded.
  void TearDown() override
  {
    mLoop.Cancel();
    CoFreeUnusedLibraries();
    CoUninitialize();
  }
  std::string Path(const std::string& name) const { return mStore.Folder() + "/" + name; }
  // Delivers the graphs' events through the video window until the loop is over.
  bool RunUntilFinished(int seconds)
  {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
      QzProcessPendingMessages();
      // FinishLoop raises this count. A cancelled loop does not call it, so waiting here after
      // Cancel would run to the time limit.
      if (mLoop.mFinished)
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  // Declared before the loop, as is the window, so both outlive it.
  TemporaryRegistry mStore;
  CTestVideoWindow mWindow;
  CConversionLoop mLoop;
  CLoopListener mListener;
};

// The second input is missing: it is listed as failed and skipped, the others are written.
// Each next item starts inside the end-of-stream message of the one before, which releases
// the graph that delivers it.
TEST_F(DirectShowLoopTest, RunsThreeConversionsWithTheMiddleOneFailing)
{
  ASSERT_TRUE(MakeMovie(Path("first.wav"), {0, 0, 1, nullptr, "pcm_s16le"}));
  ASSERT_TRUE(MakeMovie(Path("third.wav"), {0, 0, 1.5, nullptr, "pcm_s16le"}));
  mLoop.mInputs = {Path("first.wav"), Path("missing.wav"), Path("third.wav")};
  mLoop.mOutputs = {Path("out/first.wav"), Path("out/second.wav"), Path("out/third.wav")};

  ASSERT_TRUE(mLoop.Start());
  // Start returns once the first item plays; the remaining messages come while pumping.
  EXPECT_EQ((std::vector<long>{CDirectShowLoop::kItemStarted}), mListener.mMessages);
  ASSERT_TRUE(RunUntilFinished(60));
  // Two starts for three items: the failing one is not announced, and shows up in mFailed as index
  // 1.
  EXPECT_EQ((std::vector<long>{CDirectShowLoop::kItemStarted, CDirectShowLoop::kItemStarted,
                               CDirectShowLoop::kLoopFinished}),
            mListener.mMessages);
  EXPECT_EQ((std::vector<int>{1}), mLoop.mFailed);
  EXPECT_EQ(1, mLoop.mFinished);
  // One administrator serves all the items; its graph is built anew for each conversion.
  EXPECT_EQ(1, mLoop.mAdministratorsMade);
  EXPECT_EQ(nullptr, mLoop.GetAdministrator()->GetGraph());
  EXPECT_NEAR(1.0, DecodedAudioSeconds(Path("out/first.wav")), 0.1);
  EXPECT_FALSE(std::filesystem::exists(Path("out/second.wav")));
  EXPECT_NEAR(1.5, DecodedAudioSeconds(Path("out/third.wav")), 0.1);
}

// A start that gets no administrator is no loop at all, so neither kLoopFinished nor FinishLoop
// follows.
TEST_F(DirectShowLoopTest, WithoutAdministratorStartFailsSilently)
{
  mLoop.mMakesAdministrator = false;
  mLoop.mInputs = {Path("first.wav")};
  EXPECT_FALSE(mLoop.Start());
  EXPECT_TRUE(mListener.mMessages.empty());
  EXPECT_EQ(0, mLoop.mFinished);
}

TEST_F(DirectShowLoopTest, AnEmptyListFinishesAtOnce)
{
  // False says that nothing was started, yet the loop still counts as finished and tells its
  // listeners.
  EXPECT_FALSE(mLoop.Start());
  EXPECT_EQ((std::vector<long>{CDirectShowLoop::kLoopFinished}), mListener.mMessages);
  EXPECT_EQ(1, mLoop.mFinished);
}

// A cancel ends the loop once; a second does nothing, and a later start makes a new
// administrator.
TEST_F(DirectShowLoopTest, CancelEndsTheLoopOnce)
{
  // Five seconds of sound, so that the conversion can still be under way when Cancel is called.
  ASSERT_TRUE(MakeMovie(Path("long.wav"), {0, 0, 5, nullptr, "pcm_s16le"}));
  mLoop.mInputs = {Path("long.wav"), Path("long.wav")};
  mLoop.mOutputs = {Path("a.wav"), Path("b.wav")};
  ASSERT_TRUE(mLoop.Start());
  mLoop.Cancel();
  EXPECT_EQ(nullptr, mLoop.GetAdministrator());
  mLoop.Cancel();
  EXPECT_EQ((std::vector<long>{CDirectShowLoop::kItemStarted, CDirectShowLoop::kLoopFinished}), mListener.mMessages);
  // Cancel sends kLoopFinished to listeners but does not call FinishLoop.
  EXPECT_EQ(0, mLoop.mFinished);
  // mCurrent was left at 0 by the first start, so this one moves on to item 1. That is why the
  // lists need a second entry.
  ASSERT_TRUE(mLoop.Start());
  EXPECT_EQ(2, mLoop.mAdministratorsMade);
}

} // namespace
