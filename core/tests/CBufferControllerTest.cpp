/*
 * Checks how two buffers alternate between a producer and a writer, and how a progress action
 * reports its detail. The scripted controller stands in for the writer: blocks started are logged
 * with their buffer's number, and a call to ReachEnd marks the running one finished. The tests
 * start no threads, so each decides the exact moment a write ends.
 */
#include "CBufferController.h"
#include "CProgressAction.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

std::string TextOf(CDataBuffer* buffer)
{
  // Built from the size, as a block carries no terminator.
  return std::string(reinterpret_cast<const char*>(buffer->GetBuffer()), buffer->GetBufferSize());
}

// A controller whose writer finishes writes only when the test says so; the waits of
// WriteData run a scripted writer step.
class CScriptedController : public CBufferController {
public:
  explicit CScriptedController(bool handOver)
  {
    mHandOverMode = handOver;
    Create();
  }
  bool Create() override
  {
    mFirstBuffer = new CDataBuffer;
    mSecondBuffer = new CDataBuffer;
    return true;
  }
  bool ReallyWriteData(CDataBuffer* buffer) override
  {
    // Logged before the base class takes over, so the log shows the order of starts, such as 1:a
    // for text a in the first buffer.
    mStarted.push_back((buffer == mFirstBuffer ? "1:" : "2:") + TextOf(buffer));
    CBufferController::ReallyWriteData(buffer);
    return mAcceptWrites;
  }
  bool Write(const std::string& text)
  {
    return WriteData(reinterpret_cast<const unsigned char*>(text.data()), text.size());
  }
  CDataBuffer* First() const { return mFirstBuffer; }
  CDataBuffer* Second() const { return mSecondBuffer; }

  std::vector<std::string> mStarted;
  std::vector<std::function<void()>> mWaitSteps;
  bool mAcceptWrites = true;
  int mWaits = 0;

protected:
  void WaitForWriter() override
  {
    if (size_t(mWaits) < mWaitSteps.size()) {
      // Steps are used up one per wait; mWaits therefore also counts the scripted waits a test
      // had.
      mWaitSteps[size_t(mWaits++)]();
      return;
    }
    ADD_FAILURE() << "the producer waits for a writer that is not scripted to finish";
    // Finishes what is still running after the failure, so that a producer waiting for a free
    // buffer can go on instead of hanging.
    while (GetCurrentBuffer())
      ReachEnd();
  }
};

TEST(CDataBuffer, RefusesWhileHoldingData)
{
  CDataBuffer buffer;
  EXPECT_TRUE(buffer.IsAvailable());
  ASSERT_TRUE(buffer.SetData(reinterpret_cast<const unsigned char*>("abc"), 3));
  EXPECT_FALSE(buffer.IsAvailable());
  EXPECT_FALSE(buffer.SetData(reinterpret_cast<const unsigned char*>("wxyz"), 4));
  // The refused call must leave the held data untouched.
  EXPECT_EQ(TextOf(&buffer), "abc");
  buffer.ReleaseData();
  ASSERT_TRUE(buffer.SetData(reinterpret_cast<const unsigned char*>("wxyz"), 4));
  EXPECT_EQ(TextOf(&buffer), "wxyz");
}

TEST(CBufferController, FirstBlockStartsInTheFirstBuffer)
{
  for (bool handOver : {false, true}) {
    CScriptedController controller(handOver);
    EXPECT_TRUE(controller.Write("a"));
    EXPECT_EQ(controller.mStarted, std::vector<std::string>{"1:a"});
    EXPECT_EQ(controller.GetCurrentBuffer(), controller.First());
  }
}

TEST(CBufferController, QueuedBlockStartsWhenTheFirstIsReleased)
{
  CScriptedController controller(false);
  controller.Write("a");
  EXPECT_TRUE(controller.Write("b"));
  // Without hand-over, b is held in the second buffer until a is released.
  EXPECT_EQ(controller.mStarted.size(), 1u);
  EXPECT_FALSE(controller.Second()->IsAvailable());
  controller.ReachEnd();
  EXPECT_EQ(controller.mStarted, (std::vector<std::string>{"1:a", "2:b"}));
  EXPECT_TRUE(controller.First()->IsAvailable());
  controller.ReachEnd();
  EXPECT_EQ(controller.GetCurrentBuffer(), nullptr);
  EXPECT_TRUE(controller.Second()->IsAvailable());
}

TEST(CBufferController, QueueingKeepsOrderWhateverTheWriterFinishesDuringAWait)
{
  struct Case {
    const char* name;
    int writesFinishedInWait;
    std::vector<std::string> startedAfterWrite;
  };
  // If one write ends, b is running and c waits its turn in the first buffer. If both end, nothing
  // is running whose end could start c later, so the write itself has to.
  const Case cases[] = {
    {"one write", 1, {"1:a", "2:b"}},
    // Both buffers finished inside one wait: the third block must still be started.
    {"both writes", 2, {"1:a", "2:b", "1:c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CScriptedController controller(false);
    controller.Write("a");
    controller.Write("b");
    controller.mWaitSteps.push_back([&] {
      for (int i = 0; i < c.writesFinishedInWait; ++i)
        controller.ReachEnd();
    });
    EXPECT_TRUE(controller.Write("c"));
    EXPECT_EQ(controller.mWaits, 1);
    EXPECT_EQ(controller.mStarted, c.startedAfterWrite);
    // Finishing the rest must give the same order in both cases.
    while (controller.GetCurrentBuffer())
      controller.ReachEnd();
    EXPECT_EQ(controller.mStarted, (std::vector<std::string>{"1:a", "2:b", "1:c"}));
    EXPECT_TRUE(controller.First()->IsAvailable() && controller.Second()->IsAvailable());
  }
}

TEST(CBufferController, HandOverStartsEveryBlockAndWaitsForTheOlderBuffer)
{
  CScriptedController controller(true);
  controller.Write("a");
  controller.Write("b");
  EXPECT_EQ(controller.mStarted, (std::vector<std::string>{"1:a", "2:b"}));
  // With hand-over b started while a was still held, so c has to wait until the first buffer is
  // free again.
  controller.mWaitSteps.push_back([&] { controller.ReachEnd(); });
  EXPECT_TRUE(controller.Write("c"));
  EXPECT_EQ(controller.mStarted, (std::vector<std::string>{"1:a", "2:b", "1:c"}));
  EXPECT_FALSE(controller.Second()->IsAvailable());
}

TEST(CBufferController, RefusedBlocksAreReported)
{
  CScriptedController refusing(false);
  refusing.mAcceptWrites = false;
  EXPECT_FALSE(refusing.Write("a"));

  struct CNoBuffers : CBufferController {
  } empty;
  // The test sets up no buffers for this controller, so the block has nowhere to go.
  EXPECT_FALSE(empty.WriteData(reinterpret_cast<const unsigned char*>("a"), 1));
}

// A progress action with a detail action of its own.
class CStepAction : public CProgressAction {
public:
  // The return type is not const, but the text may be a literal, so callers must not write to it.
  char* GetText() override { return const_cast<char*>(mText); }
  double GetProgress() override { return mProgress; }
  CProgressAction* GetChildAction() override { return mChild; }
  const char* mText = "";
  double mProgress = 0;
  CProgressAction* mChild = nullptr;
};

TEST(CProgressAction, DetailComesFromTheChildAction)
{
  CStepAction parent;
  // Starts at 1 so the reset to 0 without a child action is visible.
  double progress = 1;
  EXPECT_FALSE(parent.HasDetail());
  EXPECT_EQ(parent.GetDetail(progress), nullptr);
  EXPECT_EQ(progress, 0.0);
  EXPECT_STREQ(CProgressAction().GetText(), "");

  CStepAction child;
  child.mText = "Slide 3";
  child.mProgress = 0.5;
  parent.mChild = &child;
  EXPECT_TRUE(parent.HasDetail());
  EXPECT_STREQ(parent.GetDetail(progress), "Slide 3");
  EXPECT_EQ(progress, 0.5);
}

} // namespace
