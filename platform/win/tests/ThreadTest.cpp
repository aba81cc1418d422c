/*
 * Checks threads, events and critical sections through their Win32 calls. The thread tests hand a
 * record on the stack to RecordThread, which notes its progress there and blocks on an event until
 * the test releases it. That gate lets a test look at a thread that is certainly still running.
 * The record must therefore outlive the thread, so each test waits for its end before returning.
 */
#include "windows.h"

#include <atomic>
#include <gtest/gtest.h>

namespace {

// The atomics are read by the test while the thread may be writing them. The handle is plain
// because it is set before the thread is created.
struct ThreadRecord {
  std::atomic<bool> ran{false};
  std::atomic<bool> finished{false};
  std::atomic<DWORD> id{0};
  HANDLE release = nullptr;
};

DWORD RecordThread(LPVOID parameter)
{
  auto* record = static_cast<ThreadRecord*>(parameter);
  record->id = GetCurrentThreadId();
  record->ran = true;
  if (record->release)
    WaitForSingleObject(record->release, INFINITE);
  // Must stay the last use of the record: a test polling this flag may return and destroy the
  // record right after.
  record->finished = true;
  return 0;
}

TEST(Thread, SuspendedThreadRunsOnlyAfterResumeAndIsWaitable)
{
  ThreadRecord record;
  record.release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, RecordThread, &record, CREATE_SUSPENDED, &id);
  ASSERT_NE(thread, nullptr);
  EXPECT_NE(id, 0u);
  EXPECT_NE(id, GetCurrentThreadId());
  // The timeout alone would also fit a thread that is running, so ran is checked as well.
  EXPECT_EQ(WaitForSingleObject(thread, 50), DWORD(WAIT_TIMEOUT));
  EXPECT_FALSE(record.ran);

  // ResumeThread returns the suspend count from before the call: 1 for the suspended thread, then
  // 0 for one already running.
  EXPECT_EQ(ResumeThread(thread), 1u);
  EXPECT_EQ(ResumeThread(thread), 0u);
  // The thread now runs but waits for release, so its handle is not signalled yet.
  EXPECT_EQ(WaitForSingleObject(thread, 50), DWORD(WAIT_TIMEOUT));
  SetEvent(record.release);
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), DWORD(WAIT_OBJECT_0));
  EXPECT_TRUE(record.ran);
  EXPECT_EQ(record.id, id);
  // An ended thread stays signalled until its handle is closed.
  EXPECT_EQ(WaitForSingleObject(thread, 0), DWORD(WAIT_OBJECT_0));
  EXPECT_TRUE(CloseHandle(thread));
  CloseHandle(record.release);
}

TEST(Thread, HandleClosedWhileThreadRunsLeavesItRunning)
{
  ThreadRecord record;
  record.release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE thread = CreateThread(nullptr, 0, RecordThread, &record, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  EXPECT_TRUE(CloseHandle(thread));
  SetEvent(record.release);
  // With the handle closed there is nothing to wait on, so the flag is polled.
  while (!record.finished)
    SleepEx(1, FALSE);
  CloseHandle(record.release);
}

TEST(Thread, EventsResetByKind)
{
  struct Case {
    BOOL manualReset;
    DWORD secondWait;
  };
  // A manual event stays signalled, so the second wait succeeds too. An automatic one is used up
  // by the first wait, and the second times out.
  for (Case c : {Case{TRUE, WAIT_OBJECT_0}, Case{FALSE, WAIT_TIMEOUT}}) {
    SCOPED_TRACE(c.manualReset ? "manual" : "automatic");
    HANDLE event = CreateEventA(nullptr, c.manualReset, FALSE, nullptr);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(WaitForSingleObject(event, 0), DWORD(WAIT_TIMEOUT));
    EXPECT_TRUE(SetEvent(event));
    EXPECT_EQ(WaitForSingleObject(event, 0), DWORD(WAIT_OBJECT_0));
    EXPECT_EQ(WaitForSingleObject(event, 0), c.secondWait);
    EXPECT_TRUE(SetEvent(event));
    EXPECT_TRUE(ResetEvent(event));
    EXPECT_EQ(WaitForSingleObject(event, 0), DWORD(WAIT_TIMEOUT));
    CloseHandle(event);
  }
}

TEST(Thread, WrongHandlesFailTheWin32Way)
{
  HANDLE event = CreateEventA(nullptr, TRUE, TRUE, nullptr);
  // Cleared so that the error found below comes from the failed wait.
  SetLastError(0);
  EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
  EXPECT_EQ(ResumeThread(event), DWORD(-1));
  EXPECT_FALSE(SetEvent(nullptr));
  EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
  // Named events are refused.
  EXPECT_EQ(CreateEventA(nullptr, TRUE, FALSE, "shared"), nullptr);
  CloseHandle(event);
}

struct Counter {
  CRITICAL_SECTION section;
  long value = 0;
};

DWORD CountUnderLock(LPVOID parameter)
{
  auto* counter = static_cast<Counter*>(parameter);
  for (int i = 0; i < 20000; ++i) {
    // Entered twice to prove that the owner is not blocked by itself. Each entry needs its own
    // leave, or the other threads would wait forever.
    EnterCriticalSection(&counter->section);
    EnterCriticalSection(&counter->section);
    // Reading and writing in separate steps lets a broken lock show as lost counts: the total
    // would fall below 80000.
    long seen = counter->value;
    counter->value = seen + 1;
    LeaveCriticalSection(&counter->section);
    LeaveCriticalSection(&counter->section);
  }
  return 0;
}

TEST(CriticalSection, ExcludesOtherThreadsAndLetsItsOwnerReenter)
{
  Counter counter;
  InitializeCriticalSection(&counter.section);
  HANDLE threads[4];
  for (HANDLE& thread : threads)
    thread = CreateThread(nullptr, 0, CountUnderLock, &counter, 0, nullptr);
  // All threads must have ended before the section they use is deleted.
  for (HANDLE thread : threads) {
    ASSERT_NE(thread, nullptr);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
  }
  EXPECT_EQ(counter.value, 4 * 20000);
  DeleteCriticalSection(&counter.section);
}

} // namespace
