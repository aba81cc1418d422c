/*
 * Checks global memory handles through their life: allocation, counted locks, growth and release,
 * and the errors given for handles that no longer name a block.
 */
#include "windows.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(GlobalMemory, MovableBlocksCountTheirLocksAndGrowWhenUnlocked)
{
  HGLOBAL memory = GlobalAlloc(GHND, 4);
  ASSERT_NE(nullptr, memory);
  auto* data = static_cast<char*>(GlobalLock(memory));
  ASSERT_NE(nullptr, data);
  EXPECT_EQ(0, data[3]);
  EXPECT_EQ(data, GlobalLock(memory));
  EXPECT_EQ(nullptr, GlobalReAlloc(memory, 64, GMEM_MOVEABLE)) << "a locked block cannot move";
  // Two locks are held here. The first unlock leaves one, so it returns true; the second drops the
  // last and returns false with NO_ERROR. Only the error code tells that from unlocking a block
  // that was not locked.
  EXPECT_TRUE(GlobalUnlock(memory));
  EXPECT_FALSE(GlobalUnlock(memory));
  EXPECT_EQ(DWORD(NO_ERROR), GetLastError());
  EXPECT_FALSE(GlobalUnlock(memory));
  EXPECT_EQ(DWORD(ERROR_NOT_LOCKED), GetLastError());
  ASSERT_EQ(memory, GlobalReAlloc(memory, 64, GMEM_MOVEABLE | GMEM_ZEROINIT));
  EXPECT_EQ(64u, GlobalSize(memory));
  EXPECT_EQ(0, static_cast<char*>(GlobalLock(memory))[63]);
  GlobalUnlock(memory);
  EXPECT_EQ(nullptr, GlobalFree(memory));
}

TEST(GlobalMemory, RefusesHandlesThatAreNoLiveBlock)
{
  HGLOBAL fixed = GlobalAlloc(GPTR, 8);
  ASSERT_NE(nullptr, fixed);
  EXPECT_EQ(fixed, GlobalLock(fixed)) << "a fixed block's handle is its address";
  EXPECT_EQ(nullptr, GlobalFree(fixed));
  EXPECT_EQ(nullptr, GlobalLock(fixed));
  EXPECT_EQ(DWORD(ERROR_INVALID_HANDLE), GetLastError());
  EXPECT_EQ(0u, GlobalSize(fixed));
  EXPECT_EQ(fixed, GlobalFree(fixed));
}

} // namespace
