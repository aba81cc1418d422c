/*
 * Checks calendar dates, arithmetic, ordering and the current time on a value counted in ticks of
 * 100 nanoseconds, where a date is the midnight that starts it.
 */
#include "CDateTime.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

// 24 * 3600 seconds of 10,000,000 ticks each.
const ULONGLONG kDay = 864000000000ull;

TEST(CDateTime, DatesAreMidnights)
{
  CDateTime date(0);
  date.SetDate(2024, 2, 29);
  EXPECT_EQ(date.GetTime() % kDay, 0u);
  int year = 0, month = 0, day = 0;
  date.GetDate(year, month, day);
  EXPECT_EQ(year, 2024);
  EXPECT_EQ(month, 2);
  EXPECT_EQ(day, 29);

  CDateTime next(date.GetTime() + kDay);
  EXPECT_EQ(next.GetYear(), 2024);
  EXPECT_EQ(next.GetMonth(), 3);
  EXPECT_EQ(next.GetDay(), 1);

  CDateTime epoch(0);
  epoch.SetDate(1970, 1, 1);
  EXPECT_EQ(epoch.GetTime(), 116444736000000000ull);
  // 2023 has no 29 February, so the call leaves the earlier date in place.
  epoch.SetDate(2023, 2, 29);
  EXPECT_EQ(epoch.GetTime(), 116444736000000000ull);
}

TEST(CDateTime, ArithmeticAndOrder)
{
  CDateTime a(5 * kDay);
  CDateTime b(2 * kDay);
  EXPECT_EQ((a + b).GetTime(), 7 * kDay);
  EXPECT_EQ((a - b).GetTime(), 3 * kDay);
  EXPECT_TRUE(a > b);
  EXPECT_TRUE(b < a);
  EXPECT_FALSE(a < a);
  CDateTime copy(b);
  copy = a;
  EXPECT_EQ(copy.GetTime(), a.GetTime());
}

TEST(CDateTime, NowIsTheClock)
{
  CDateTime now;
  ULONGLONG expected = ULONGLONG(time(nullptr)) * 10000000ull + 116444736000000000ull;
  // Allows 2 seconds, since time() drops the fraction and the clock moves on between the two
  // readings.
  EXPECT_NEAR(double(now.GetTime()), double(expected), 2e7);
}

} // namespace
