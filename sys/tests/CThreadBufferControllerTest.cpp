/*
 * Checks the handover of data blocks from a producer to a writer thread, and how that thread
 * starts, polls and stops. One controller records what arrives and on which thread, so order,
 * completeness and shutdown can be compared after Close. Another merely counts the thread's
 * visits, which tests the polling loop without buffers.
 */
#include "CThreadBufferController.h"

#include <atomic>
#include <gtest/gtest.h>
#include <string>

namespace {

// Records every block the writer thread writes; a block may make the writer dawdle.
class CRecordingController : public CThreadBufferController {
public:
  CRecordingController() { Create(); }
  // Closing here stops the writer while the overridden write method and the members it uses still
  // exist; in the base destructor they would be gone.
  ~CRecordingController() override { Close(); }

  bool Create() override
  {
    mFirstBuffer = new CDataBuffer;
    mSecondBuffer = new CDataBuffer;
    return true;
  }

  // Runs on the writer thread. The text and the thread flag are plain members, so the tests read
  // them after Close; mWriting is atomic because it tells whether a write is still under way.
  void WriteBufferInThread(CDataBuffer* buffer) override
  {
    if (GetCurrentThreadId() == mProducer)
      mWrittenByProducer = true;
    mWriting = true;
    Sleep(mWriteMilliseconds);
    mWritten.append(reinterpret_cast<const char*>(buffer->GetBuffer()), buffer->GetBufferSize());
    mWriting = false;
  }

  bool Write(const std::string& text)
  {
    return WriteData(reinterpret_cast<const unsigned char*>(text.data()), text.size());
  }

  DWORD mProducer = GetCurrentThreadId();
  DWORD mWriteMilliseconds = 0;
  std::string mWritten;
  std::atomic<bool> mWriting{false};
  bool mWrittenByProducer = false;
};

TEST(CThreadBufferController, WriterThreadWritesEveryBlockInOrder)
{
  for (DWORD dawdle : {0u, 2u}) {
    SCOPED_TRACE(dawdle);
    CRecordingController controller;
    controller.mWriteMilliseconds = dawdle;
    ASSERT_TRUE(controller.Open());
    EXPECT_TRUE(controller.IsOpen());
    std::string expected;
    // A quick producer finds both buffers taken and must wait for the writer.
    for (int i = 0; i < 60; ++i) {
      // Sizes run from 1 to 500 bytes, 19 for i = 14 since 518 % 500 = 18. Neighbouring blocks
      // differ in letter, so a lost or swapped block changes the text.
      std::string block(size_t(1 + i * 37 % 500), char('a' + i % 26));
      expected += block;
      ASSERT_TRUE(controller.Write(block));
    }
    controller.Close();
    EXPECT_FALSE(controller.IsOpen());
    EXPECT_EQ(controller.mWritten, expected);
    EXPECT_FALSE(controller.mWrittenByProducer);
  }
}

TEST(CThreadBufferController, CloseReturnsOnlyAfterTheThreadLeftItsLoop)
{
  CRecordingController controller;
  controller.mWriteMilliseconds = 100;
  ASSERT_TRUE(controller.Open());
  // An open controller refuses to start a second thread.
  EXPECT_FALSE(controller.OpenSelf());
  ASSERT_TRUE(controller.Write("last words"));
  // The write takes at least 100 ms, so a Close that did not wait would leave mWriting set or the
  // text incomplete.
  controller.Close();
  EXPECT_FALSE(controller.IsOpen());
  EXPECT_FALSE(controller.mWriting);
  EXPECT_EQ(controller.mWritten, "last words");

  // Closed, the controller opens again with a new thread.
  ASSERT_TRUE(controller.Open());
  ASSERT_TRUE(controller.Write("!"));
  controller.Close();
  EXPECT_EQ(controller.mWritten, "last words!");
}

// Counts the writer's visits; the first few find a buffer to write.
class CCountingController : public CThreadBufferController {
public:
  // True for visits 1 to 3, false from then on.
  bool WriteInThread() override { return ++mVisits <= 3; }
  std::atomic<int> mVisits{0};
};

TEST(CDoubleBufferThread, PollsItsControllerUntilEnded)
{
  CCountingController controller;
  CDoubleBufferThread thread;
  thread.SetController(&controller);
  ASSERT_TRUE(thread.Execute());
  EXPECT_TRUE(thread.IsRunning());
  // Five visits are two more than find work, so the thread must go on polling after a false
  // return.
  while (controller.mVisits < 5)
    Sleep(1);
  thread.End();
  // The controller lives on this stack frame, so the thread has to be finished before the test
  // returns.
  while (thread.IsRunning())
    Sleep(1);
  EXPECT_GE(controller.mVisits, 5);
}

TEST(CDoubleBufferThread, WithoutControllerEndsAtOnce)
{
  CDoubleBufferThread thread;
  ASSERT_TRUE(thread.Execute());
  // The wait is bounded, so a thread that fails to end fails the test instead of hanging it.
  for (int i = 0; i < 1000 && thread.IsRunning(); ++i)
    Sleep(1);
  EXPECT_FALSE(thread.IsRunning());
}

} // namespace
