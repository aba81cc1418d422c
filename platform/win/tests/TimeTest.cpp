/*
 * Checks the conversion between calendar dates and FILETIME values, and that the system time and
 * tick count follow the clock. A FILETIME counts steps of 100 nanoseconds from the start of 1601,
 * so one second is 10000000.
 */
#include "windows.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

ULONGLONG ValueOf(const FILETIME& time)
{
  return (ULONGLONG(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

struct DateCase {
  SYSTEMTIME time;
  ULONGLONG value;
};

TEST(KernelTime, ConvertsBothWays)
{
  // The fields run year, month, weekday, day, then the time, with Sunday as 0. In the third case
  // 15.25 seconds give the closing digits 152500000.
  const DateCase cases[] = {
    {{1601, 1, 1, 1, 0, 0, 0, 0}, 0},
    {{1970, 1, 4, 1, 0, 0, 0, 0}, 116444736000000000ull},
    {{2000, 2, 2, 29, 12, 30, 15, 250}, 125963010152500000ull},
    {{2026, 12, 1, 21, 23, 59, 59, 999}, 134423711999990000ull},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(c.time.wYear);
    FILETIME file;
    ASSERT_TRUE(SystemTimeToFileTime(&c.time, &file));
    EXPECT_EQ(ValueOf(file), c.value);
    SYSTEMTIME back;
    ASSERT_TRUE(FileTimeToSystemTime(&file, &back));
    EXPECT_EQ(back.wYear, c.time.wYear);
    EXPECT_EQ(back.wMonth, c.time.wMonth);
    EXPECT_EQ(back.wDay, c.time.wDay);
    EXPECT_EQ(back.wDayOfWeek, c.time.wDayOfWeek);
    EXPECT_EQ(back.wHour, c.time.wHour);
    EXPECT_EQ(back.wMinute, c.time.wMinute);
    EXPECT_EQ(back.wSecond, c.time.wSecond);
    EXPECT_EQ(back.wMilliseconds, c.time.wMilliseconds);
  }
}

TEST(KernelTime, RefusesDatesThatDoNotExist)
{
  // Dates before 1601 are refused. 1900 had no 29 February, since a century is a leap year only
  // when divisible by 400.
  const SYSTEMTIME cases[] = {
    {1600, 12, 0, 31, 0, 0, 0, 0},
    {2023, 2, 0, 29, 0, 0, 0, 0},
    {1900, 2, 0, 29, 0, 0, 0, 0},
    {2024, 13, 0, 1, 0, 0, 0, 0},
    {2024, 4, 0, 31, 0, 0, 0, 0},
    {2024, 1, 0, 1, 24, 0, 0, 0},
  };
  for (const SYSTEMTIME& c : cases) {
    FILETIME file;
    EXPECT_FALSE(SystemTimeToFileTime(&c, &file)) << c.wYear << "-" << c.wMonth << "-" << c.wDay;
  }
}

TEST(KernelTime, SystemTimeIsTheClock)
{
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  // time() counts whole seconds from 1970, so it is scaled and moved by the 1970 value from the
  // table above. The tolerance of 2e7 is two seconds.
  ULONGLONG expected = (ULONGLONG(time(nullptr)) * 10000000ull) + 116444736000000000ull;
  EXPECT_NEAR(double(ValueOf(now)), double(expected), 2e7);
}

TEST(KernelTime, SleepAdvancesTheTickCount)
{
  DWORD start = GetTickCount();
  Sleep(30);
  // Unsigned subtraction stays right even if the count wraps between the calls.
  EXPECT_GE(GetTickCount() - start, 30u);
}

} // namespace
