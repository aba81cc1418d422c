/*
 * Drives timers through the real event loop and counts the ticks that reach a listener. Activating
 * a timer puts it in the static `CTimer::sTimerList`, which also decides the next id, so each test
 * has to leave that list empty for the next one to see 200 again.
 */
#include "CListener.h"
#include "CTimer.h"
#include "TestApplication.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

namespace {

class TickCounter : public CListener {
public:
  bool ListenToMessage(long message, const void* p, const void* q) override
  {
    if (message == CTimer::kTimerTick) {
      senders.push_back(p);
      return true;
    }
    return CListener::ListenToMessage(message, p, q);
  }
  int Count(const void* sender) const { return int(std::count(senders.begin(), senders.end(), sender)); }
  std::vector<const void*> senders;
};

class CTimerTest : public ::testing::Test {
protected:
  void SetUp() override { TestApplication::MainFrame(); }
};

TEST_F(CTimerTest, IdsStartAt200AndNeverRepeatWhileActive)
{
  CTimer first, second, third;
  first.Activate(1000);
  second.Activate(1000);
  EXPECT_EQ(first.GetTimerId(), 200u);
  EXPECT_EQ(second.GetTimerId(), 201u);
  first.Deactivate();
  // 200 is free again here, yet 202 comes next because 201 is still active; numbering returns to
  // 200 once the list is empty.
  third.Activate(1000);
  EXPECT_EQ(third.GetTimerId(), 202u);
  second.Deactivate();
  third.Deactivate();
  EXPECT_EQ(CTimer::sTimerList.GetItemCount(), 0);
  EXPECT_EQ(first.GetFreeTimerId(), 200u);
  first.Deactivate();
}

TEST_F(CTimerTest, ActivatingAnActiveTimerListsItOnce)
{
  CTimer timer;
  timer.Activate(1000);
  timer.Activate(1000);
  EXPECT_EQ(CTimer::sTimerList.GetItemCount(), 1);
  EXPECT_EQ(timer.GetTimerId(), 200u);
}

TEST_F(CTimerTest, TicksComeThroughTheEventLoopFromEachTimer)
{
  CTimer fast, slow;
  TickCounter counter;
  fast.AddListener(&counter);
  slow.AddListener(&counter);
  fast.Activate(10);
  slow.Activate(30);
  EXPECT_TRUE(TestApplication::RunUntil([&] { return counter.Count(&slow) >= 2; }));
  EXPECT_GT(counter.Count(&fast), counter.Count(&slow));
  fast.Deactivate();
  int ticks = counter.Count(&fast);
  // The predicate is never true, so this waits out its full limit of 60, several of fast's periods
  // of 10.
  TestApplication::RunUntil([] { return false; }, 60);
  EXPECT_EQ(counter.Count(&fast), ticks);
}

TEST_F(CTimerTest, TicksWithoutAMainWindow)
{
  CWinApp* application = AfxGetApp();
  CWnd* main = application->m_pMainWnd;
  application->m_pMainWnd = nullptr;
  CTimer timer;
  TickCounter counter;
  timer.AddListener(&counter);
  timer.Activate(10);
  EXPECT_TRUE(TestApplication::RunUntil([&] { return counter.Count(&timer) >= 2; }));
  timer.Deactivate();
  // The main frame is shared with the other tests, so its pointer must be put back.
  application->m_pMainWnd = main;
}

TEST_F(CTimerTest, UnknownIdsAreDropped)
{
  CTimer timer;
  TickCounter counter;
  timer.AddListener(&counter);
  timer.Activate(1000);
  // 999 belongs to no active timer, so the single tick counted comes from the direct `OnTimer()`
  // call.
  SendMessage(TestApplication::MainFrame()->m_hWnd, WM_TIMER, 999, 0);
  timer.OnTimer();
  EXPECT_EQ(counter.Count(&timer), 1);
}

}  // namespace
