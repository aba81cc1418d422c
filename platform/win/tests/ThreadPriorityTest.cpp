/*
 * Checks thread priorities, timer periods and Sleep against what Linux reports for the thread.
 * Priority and timer slack belong to a single thread, so the tests change them in short-lived
 * threads and leave the test runner's own settings alone.
 */
#include "windows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/prctl.h>
#include <thread>

namespace {

TEST(ThreadPriority, IdleHoldsForTheCallingThreadOnly)
{
  int before = GetThreadPriority(GetCurrentThread());
  int seen = THREAD_PRIORITY_ERROR_RETURN;
  BOOL set = FALSE;
  // Joining at once makes it sound to read set and seen afterwards without a lock.
  std::thread([&] {
    set = SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_IDLE);
    seen = GetThreadPriority(GetCurrentThread());
  }).join();
  EXPECT_TRUE(set);
  EXPECT_EQ(seen, THREAD_PRIORITY_IDLE);
  EXPECT_EQ(GetThreadPriority(GetCurrentThread()), before);

  // An event is a valid handle but not a thread.
  HANDLE other = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  EXPECT_FALSE(SetThreadPriority(other, THREAD_PRIORITY_IDLE));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
  CloseHandle(other);
  EXPECT_FALSE(SetThreadPriority(GetCurrentThread(), 7));
}

TEST(TimePeriod, HeldPeriodsTightenTheThreadsTimersUntilTheirEnd)
{
  std::thread([] {
    unsigned long defaultSlack = (unsigned long)prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    EXPECT_EQ(timeBeginPeriod(0), MMRESULT(TIMERR_NOCANDO));
    EXPECT_EQ(timeEndPeriod(3), MMRESULT(TIMERR_NOCANDO)) << "an end without its beginning";
    // Periods are counted: two beginnings need two ends. The slack stays below the default after
    // the first end and returns to it after the second, and a third end is refused.
    ASSERT_EQ(timeBeginPeriod(1), MMRESULT(TIMERR_NOERROR));
    ASSERT_EQ(timeBeginPeriod(1), MMRESULT(TIMERR_NOERROR));
    EXPECT_LT((unsigned long)prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0), defaultSlack);
    EXPECT_EQ(timeEndPeriod(1), MMRESULT(TIMERR_NOERROR));
    EXPECT_LT((unsigned long)prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0), defaultSlack) << "one period is still held";
    EXPECT_EQ(timeEndPeriod(1), MMRESULT(TIMERR_NOERROR));
    EXPECT_EQ((unsigned long)prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0), defaultSlack);
    EXPECT_EQ(timeEndPeriod(1), MMRESULT(TIMERR_NOCANDO));
  }).join();
}

TEST(TimePeriod, SleepLastsAtLeastItsTime)
{
  // Zero must return too, and 1250 goes past a full second.
  for (DWORD milliseconds : {0u, 1u, 40u, 1250u}) {
    auto start = std::chrono::steady_clock::now();
    Sleep(milliseconds);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(milliseconds)) << milliseconds;
  }
}

} // namespace
