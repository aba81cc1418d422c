/*
 * Runs jobs on worker threads and checks what reaches listeners, in what order and on which
 * thread. Started, finished, update and indirect broadcast notices are expected on the
 * user-interface thread, while the job body runs on its own. They travel through one hidden
 * dispatcher window, shared by the existing thread objects and gone with the last of them. The
 * tests must therefore keep the event loop running while they wait, and they read the outcome from
 * a locked event log.
 */
#include "CListener.h"
#include "CWorkerThread.h"
#include "CWorkerThreadDispatcher.h"
#include "TestApplication.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace {

// What the listeners and the jobs saw, in order, and on which thread.
class EventLog : public CListener {
public:
  struct Event {
    std::string what;
    const void* p;
    const void* q;
    DWORD thread;
  };

  // Messages are logged under their decimal number, so "2000000" in the tests is the started
  // notice and "2000001" the finished one.
  bool ListenToMessage(long message, const void* p, const void* q) override
  {
    if (message == 0)
      return CListener::ListenToMessage(message, p, q);
    Add(std::to_string(message), p, q);
    return true;
  }
  // Called from the worker threads and the user-interface thread alike, hence the lock; the thread
  // stored is the caller's.
  void Add(const std::string& what, const void* p = nullptr, const void* q = nullptr)
  {
    std::lock_guard<std::mutex> guard(mLock);
    mEvents.push_back(Event{what, p, q, GetCurrentThreadId()});
  }
  // Returns a copy, so callers can go through it while jobs go on logging.
  std::vector<Event> Events()
  {
    std::lock_guard<std::mutex> guard(mLock);
    return mEvents;
  }
  // Gives the first match or -1; a null `p` matches any sender. It must not hold the lock itself,
  // because `Events()` takes it and a `std::mutex` cannot be locked twice by one thread.
  int IndexOf(const std::string& what, const void* p = nullptr)
  {
    std::vector<Event> events = Events();
    for (size_t i = 0; i < events.size(); ++i)
      if (events[i].what == what && (!p || events[i].p == p))
        return int(i);
    return -1;
  }
  bool Heard(const std::string& what, const void* p = nullptr) { return IndexOf(what, p) >= 0; }

private:
  std::mutex mLock;
  std::vector<Event> mEvents;
};

// A job that waits until it is released, hands a value over with Update and broadcasts 5.
class TestJob : public CWorkerThread {
public:
  // The job keeps a reference to the log, so the log has to outlive it.
  explicit TestJob(EventLog& log) : mLog(log) { AddListener(&log); }

  void ExecuteSelf(long param) override
  {
    mLog.Add("job started");
    while (!released)
      Sleep(1);
    mValue = param * 2;
    Update();
    // Update waited for the user-interface thread: the value was taken before it returned.
    if (mTaken == param * 2)
      mLog.Add("update waited");
    int p = 0, q = 0;
    IndirectBroadcast(5, &p, &q);
    mLog.Add("job ended");
  }
  // Runs while the worker is held in `Update()`, which is what lets the two threads share `mValue`
  // and `mTaken` as plain members.
  void UpdateSelf() override
  {
    mTaken = mValue;
    mLog.Add("update", this);
  }

  std::atomic<bool> released{true};

private:
  EventLog& mLog;
  long mValue = 0;
  long mTaken = 0;
};

class CWorkerThreadTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    TestApplication::MainFrame();
    mUiThread = GetCurrentThreadId();
  }
  DWORD mUiThread = 0;
};

TEST_F(CWorkerThreadTest, TwoThreadsShareOneHiddenDispatcherThatGoesAfterBoth)
{
  EventLog log;
  auto* first = new TestJob(log);
  CWorkerThreadDispatcher* dispatcher = CWorkerThread::sDispatcher;
  ASSERT_NE(dispatcher, nullptr);
  auto* second = new TestJob(log);
  EXPECT_EQ(CWorkerThread::sDispatcher, dispatcher);
  EXPECT_EQ(CWorkerThread::sThreadCount, 2);
  HWND window = dispatcher->m_hWnd;
  CString title;
  dispatcher->GetWindowText(title);
  EXPECT_STREQ(title, "Threads");
  EXPECT_FALSE(IsWindowVisible(window));
  // 0x80880000 is WS_POPUP 0x80000000, WS_BORDER 0x00800000 and WS_SYSMENU 0x00080000 together.
  EXPECT_EQ(DWORD(GetWindowLong(window, GWL_STYLE)) & DWORD(WS_POPUP | WS_BORDER | WS_SYSMENU), DWORD(0x80880000));
  EXPECT_STREQ(dispatcher->GetRuntimeClass()->m_lpszClassName, "CWorkerThreadDispatcher");

  // Holding the second job back makes the state after just one finish observable.
  second->released = false;
  first->Execute(1);
  second->Execute(2);
  // The object may already be deleted when this becomes true, so from here on its pointer is good
  // for comparing, not for use.
  ASSERT_TRUE(TestApplication::RunUntil([&] { return log.Heard("2000001", first); }));
  // The first one deleted itself; the second still runs through the same window.
  EXPECT_EQ(CWorkerThread::sThreadCount, 1);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(CWorkerThread::sDispatcher, dispatcher);
  second->released = true;
  // The last one deletes itself inside the dispatcher's own finish handler.
  ASSERT_TRUE(TestApplication::RunUntil([&] { return log.Heard("2000001", second); }));
  EXPECT_EQ(CWorkerThread::sThreadCount, 0);
  EXPECT_EQ(CWorkerThread::sDispatcher, nullptr);
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(CWorkerThreadTest, StartedComesBeforeTheJobEndsAndFinishedAfterIt)
{
  EventLog log;
  auto* job = new TestJob(log);
  job->released = false;
  job->Execute(7);
  // No event loop has run since `Execute`, so the started notice must have been broadcast before
  // that call returned.
  ASSERT_TRUE(log.Heard("2000000", job));
  EXPECT_FALSE(log.Heard("job ended"));
  EXPECT_NE(job->GetThreadHandle(), nullptr);
  EXPECT_NE(job->GetThreadId(), 0u);
  EXPECT_EQ(job->GetParam(), 7);
  job->released = true;
  ASSERT_TRUE(TestApplication::RunUntil([&] { return log.Heard("2000001", job); }));
  EXPECT_GT(log.IndexOf("2000001"), log.IndexOf("job ended"));
  for (const EventLog::Event& event : log.Events()) {
    if (event.what == "2000000" || event.what == "2000001") {
      EXPECT_EQ(event.thread, mUiThread) << event.what;
      EXPECT_EQ(event.q, nullptr) << event.what;
    }
    // True for the entries that begin with "job", which `ExecuteSelf` writes on the worker thread.
    if (event.what.rfind("job", 0) == 0) {
      EXPECT_NE(event.thread, mUiThread) << event.what;
    }
  }
}

TEST_F(CWorkerThreadTest, UpdateAndIndirectBroadcastRunOnTheUserInterfaceThread)
{
  EventLog log;
  auto* job = new TestJob(log);
  job->Execute(21);
  ASSERT_TRUE(TestApplication::RunUntil([&] { return log.Heard("2000001", job); }));
  EXPECT_TRUE(log.Heard("update waited"));
  int update = log.IndexOf("update", job), broadcast = log.IndexOf("5");
  ASSERT_GE(update, 0);
  ASSERT_GE(broadcast, 0);
  std::vector<EventLog::Event> events = log.Events();
  EXPECT_EQ(events[size_t(update)].thread, mUiThread);
  // The listener gets the thread object and null, not the job's own pointers.
  EXPECT_EQ(events[size_t(broadcast)].p, job);
  EXPECT_EQ(events[size_t(broadcast)].q, nullptr);
  EXPECT_EQ(events[size_t(broadcast)].thread, mUiThread);
}

TEST_F(CWorkerThreadTest, ObjectKeptWhenFinishedRunsAgain)
{
  EventLog log;
  {
    TestJob job(log);
    // The object lives on the stack, so it must be told not to delete itself before it is first
    // run.
    job.SetDeleteWhenFinished(false);
    for (long run = 1; run <= 2; ++run) {
      job.Execute(run);
      // The newest event is checked because the finish of run 1 is still in the log during run 2.
      ASSERT_TRUE(TestApplication::RunUntil([&] { return int(log.Events().size()) > 0 && log.Events().back().what == "2000001"; }));
      EXPECT_EQ(job.GetThreadHandle(), nullptr);
      EXPECT_EQ(job.GetThreadId(), 0u);
      EXPECT_EQ(job.GetParam(), run);
      log.Add("run " + std::to_string(run));
    }
    // The dispatcher belongs to the existence of thread objects, not to running threads: it stays
    // while the idle job exists and goes when the block ends.
    EXPECT_NE(CWorkerThread::sDispatcher, nullptr);
  }
  EXPECT_EQ(CWorkerThread::sDispatcher, nullptr);
  EXPECT_EQ(CWorkerThread::sThreadCount, 0);
}

}  // namespace
