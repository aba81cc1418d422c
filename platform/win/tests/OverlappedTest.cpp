/*
 * Checks WriteFileEx on real temporary files: where bytes land, which thread is told, and how
 * failures come back. A test opens the fixture's file, starts writes with Record as the completion
 * routine, then sleeps alertably, which is when Record runs and appends to one global list. SetUp
 * must empty that list, or completions of an earlier test would be counted. Contents is read after
 * the handle is closed.
 */
#include "windows.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Completion {
  DWORD error;
  DWORD bytes;
  LPOVERLAPPED overlapped;
  DWORD thread;
};

std::vector<Completion> sCompletions;

// Runs inside the alertable wait, so the thread id saved here is that of the thread that received
// the completion.
void Record(DWORD error, DWORD bytes, LPOVERLAPPED overlapped)
{
  sCompletions.push_back({error, bytes, overlapped, GetCurrentThreadId()});
}

class OverlappedTest : public testing::Test {
protected:
  void SetUp() override
  {
    sCompletions.clear();
    char pattern[] = "/tmp/qz-overlapped-XXXXXX";
    // mkstemp fills in the X's of pattern and creates an empty file, which Open needs because it
    // passes OPEN_EXISTING.
    int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    close(fd);
    mPath = pattern;
  }
  void TearDown() override { unlink(mPath.c_str()); }

  HANDLE Open(DWORD access)
  {
    return CreateFileA(mPath.c_str(), access, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
  }

  std::string Contents()
  {
    std::ifstream in(mPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Runs completions until count of them have come.
  void AwaitCompletions(size_t count)
  {
    // Gives up after about 5 seconds (500 rounds of 10 ms), so a lost completion fails the test
    // instead of hanging it.
    for (int i = 0; i < 500 && sCompletions.size() < count; ++i)
      SleepEx(10, TRUE);
    ASSERT_EQ(sCompletions.size(), count);
  }

  std::string mPath;
};

TEST_F(OverlappedTest, WritesLandAtTheirOffsetsAndCompleteInOrderOnTheCallingThread)
{
  HANDLE file = Open(GENERIC_WRITE);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const char tail[] = "world";
  const char head[] = "hello ";
  OVERLAPPED second{};
  // The tail is queued first but placed at byte 6, right behind the six bytes of "hello ", so the
  // final text depends on Offset and not on the order of calls.
  second.Offset = 6;
  OVERLAPPED first{};
  ASSERT_TRUE(WriteFileEx(file, tail, 5, &second, Record));
  ASSERT_TRUE(WriteFileEx(file, head, 6, &first, Record));

  // Only an alertable wait delivers completions.
  SleepEx(50, FALSE);
  EXPECT_TRUE(sCompletions.empty());
  AwaitCompletions(2);
  EXPECT_EQ(sCompletions[0].overlapped, &second);
  EXPECT_EQ(sCompletions[0].bytes, 5u);
  EXPECT_EQ(sCompletions[1].overlapped, &first);
  EXPECT_EQ(sCompletions[1].bytes, 6u);
  for (const Completion& c : sCompletions) {
    EXPECT_EQ(c.error, DWORD(ERROR_SUCCESS));
    EXPECT_EQ(c.thread, GetCurrentThreadId());
  }
  EXPECT_EQ(first.InternalHigh, 6u);
  EXPECT_EQ(first.Internal, 0u);
  CloseHandle(file);
  EXPECT_EQ(Contents(), "hello world");
}

TEST_F(OverlappedTest, WriteOutlivesItsHandle)
{
  HANDLE file = Open(GENERIC_WRITE);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // block and overlapped must stay alive until the completion has come, even though the handle is
  // closed earlier.
  std::string block(1 << 20, 'q');
  OVERLAPPED overlapped{};
  ASSERT_TRUE(WriteFileEx(file, block.data(), DWORD(block.size()), &overlapped, Record));
  CloseHandle(file);
  AwaitCompletions(1);
  EXPECT_EQ(sCompletions[0].bytes, block.size());
  EXPECT_EQ(Contents(), block);
}

DWORD StartWriteOnOwnThread(LPVOID parameter)
{
  // Static, because the thread returns at once and its stack would be gone while the write may
  // still use both.
  static const char text[] = "x";
  static OVERLAPPED overlapped;
  WriteFileEx(static_cast<HANDLE>(parameter), text, 1, &overlapped, Record);
  return 0;
}

TEST_F(OverlappedTest, CompletionBelongsToTheThreadThatStartedTheWrite)
{
  HANDLE file = Open(GENERIC_WRITE);
  HANDLE thread = CreateThread(nullptr, 0, StartWriteOnOwnThread, file, 0, nullptr);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  // The starting thread has ended by now. A result of 0 means the full 100 ms passed without a
  // completion running on this thread.
  EXPECT_EQ(SleepEx(100, TRUE), 0u);
  EXPECT_TRUE(sCompletions.empty());
  CloseHandle(file);
  EXPECT_EQ(Contents(), "x");
}

TEST_F(OverlappedTest, FailuresAreReportedBeforeOrByTheCompletion)
{
  OVERLAPPED overlapped{};
  SetLastError(0);
  EXPECT_FALSE(WriteFileEx(nullptr, "a", 1, &overlapped, Record));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));

  HANDLE readOnly = Open(GENERIC_READ);
  ASSERT_NE(readOnly, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(WriteFileEx(readOnly, "a", 1, nullptr, Record));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(WriteFileEx(readOnly, "a", 1, &overlapped, nullptr));

  // A write the file refuses still completes, with the error and nothing written.
  ASSERT_TRUE(WriteFileEx(readOnly, "a", 1, &overlapped, Record));
  AwaitCompletions(1);
  EXPECT_NE(sCompletions[0].error, DWORD(ERROR_SUCCESS));
  EXPECT_EQ(sCompletions[0].bytes, 0u);
  CloseHandle(readOnly);
  EXPECT_EQ(Contents(), "");
}

} // namespace
