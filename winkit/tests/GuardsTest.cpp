/*
 * Checks scope guards against the system state they change: COM on the thread, the cursor and the
 * window update lock. The COM tests watch StDirectShow::sDirectShow and the thread's COM state
 * side by side, since the two can end at different moments. The cursor and window tests call
 * QzEnsureApplication first.
 */
#include "StDirectShow.h"
#include "StWaitCursor.h"
#include "StWindowUpdate.h"

#include "objbase.h"

#include <gtest/gtest.h>

namespace {

// Whether COM is initialised on this thread, asked without changing it.
bool ComInitialised()
{
  // A successful call adds to COM's count even when it answers S_FALSE, so it is paired with an
  // uninitialise.
  HRESULT result = CoInitialize(nullptr);
  CoUninitialize();
  return result == S_FALSE;
}

TEST(StDirectShow, TheFirstGuardHoldsComUntilTheLastGoes)
{
  ASSERT_FALSE(ComInitialised());
  auto* first = new StDirectShow;
  EXPECT_EQ(StDirectShow::sDirectShow, first);
  auto* second = new StDirectShow;
  EXPECT_EQ(StDirectShow::sDirectShow, first);
  EXPECT_TRUE(ComInitialised());
  delete second;
  EXPECT_TRUE(ComInitialised());
  delete first;
  EXPECT_EQ(StDirectShow::sDirectShow, nullptr);
  EXPECT_FALSE(ComInitialised());
}

TEST(StDirectShow, AShortFirstGuardLeavesComToTheLongOnes)
{
  auto* shortLived = new StDirectShow;
  StDirectShow longLived;
  StDirectShow copy(longLived);
  // The pointer clears with the guard it names, while longLived and its copy still hold COM.
  delete shortLived;
  EXPECT_EQ(StDirectShow::sDirectShow, nullptr);
  EXPECT_TRUE(ComInitialised());
  {
    StDirectShow later;
    EXPECT_EQ(StDirectShow::sDirectShow, &later);
  }
  EXPECT_TRUE(ComInitialised());
}

TEST(StWaitCursor, NestedGuardsRestoreInOrder)
{
  QzEnsureApplication();
  HCURSOR before = GetCursor();
  {
    StWaitCursor outer;
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_WAIT));
    {
      StSelectCursor inner;
      EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_SIZEALL));
    }
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_WAIT));
  }
  EXPECT_EQ(GetCursor(), before);
}

TEST(StWindowUpdate, LocksOneWindowForItsScope)
{
  QzEnsureApplication();
  CWnd a, b;
  a.CreateEx(0, nullptr, "a", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr);
  b.CreateEx(0, nullptr, "b", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr);
  {
    StWindowUpdate guard(&a);
    // One window at a time can be locked, so locking b fails while a is.
    EXPECT_FALSE(LockWindowUpdate(b.m_hWnd));
    StWindowUpdate none(nullptr);
  }
  EXPECT_TRUE(LockWindowUpdate(b.m_hWnd));
  LockWindowUpdate(nullptr);
}

}  // namespace
