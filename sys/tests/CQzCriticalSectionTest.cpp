/*
 * Checks that a scoped lock keeps a second thread out of the section until the scope ends, while
 * the owning thread can enter again.
 */
#include "CQzCriticalSection.h"

#include <atomic>
#include <gtest/gtest.h>

namespace {

struct Contender {
  CQzCriticalSection* section;
  // Atomic because one thread sets it while the other reads it.
  std::atomic<bool> entered{false};
};

DWORD Enter(LPVOID parameter)
{
  auto* contender = static_cast<Contender*>(parameter);
  contender->section->Lock();
  contender->entered = true;
  contender->section->Unlock();
  return 0;
}

TEST(CQzSingleLock, HoldsTheSectionForItsScope)
{
  CQzCriticalSection section;
  Contender contender{&section};
  HANDLE thread = nullptr;
  {
    CQzSingleLock lock(section);
    // The owner may enter again without blocking itself.
    EXPECT_EQ(section.Lock(), 1);
    // Undoes only the extra entry; the scoped lock still holds the section.
    EXPECT_EQ(section.Unlock(), 1);
    thread = CreateThread(nullptr, 0, Enter, &contender, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    // The timeout shows the thread still waiting in Lock.
    EXPECT_EQ(WaitForSingleObject(thread, 100), DWORD(WAIT_TIMEOUT));
    EXPECT_FALSE(contender.entered);
  }
  // The thread must finish before the section and contender it uses go out of scope.
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), DWORD(WAIT_OBJECT_0));
  EXPECT_TRUE(contender.entered);
  CloseHandle(thread);
}

} // namespace
