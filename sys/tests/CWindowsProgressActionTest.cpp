/*
 * Checks the text that estimates the time left, using a fake clock and a progress value set by
 * hand. A test starts the action, moves sNow forward and compares the text, so no real time
 * passes. The expected values follow elapsed * (1 - progress) / progress.
 */
#include "CWindowsProgressAction.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The clock shared by all tests here; each sets it before StartProgress.
DWORD sNow = 0;

DWORD FakeTicks()
{
  return sNow;
}

class CFixedProgress : public CWindowsProgressAction {
public:
  CFixedProgress() : CWindowsProgressAction(FakeTicks) {}
  double GetProgress() override { return mProgress; }
  double mProgress = 0;
};

struct EstimateCase {
  DWORD elapsedMs;
  double progress;
  const char* text;
};

// Googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// EstimateCase.
void PrintTo(const EstimateCase& test, std::ostream* out)
{
  *out << test.elapsedMs << "ms at " << test.progress;
}

class EstimateText : public ::testing::TestWithParam<EstimateCase> {};

TEST_P(EstimateText, ReadsAsExpected)
{
  const EstimateCase& c = GetParam();
  // Starting near the end of the tick range shows that a wrap does not matter.
  sNow = 0xFFFFF000u;
  CFixedProgress action;
  action.StartProgress();
  sNow += c.elapsedMs;
  action.mProgress = c.progress;
  EXPECT_STREQ(action.GetEstimateTime(), c.text);
}

// 30000 ms at 0.25 leaves 30000 * 0.75 / 0.25 = 90000 ms. Part seconds are cut off, so 1500 ms
// reads as 1 second, and units of one are singular. Progress very near either end gives no text.
INSTANTIATE_TEST_SUITE_P(Cases, EstimateText,
                         ::testing::Values(EstimateCase{30000, 0.25, "Estimated time left: 1 minute 30 seconds"},
                                           EstimateCase{10000, 0.5, "Estimated time left: 10 seconds"},
                                           EstimateCase{3661000, 0.5, "Estimated time left: 1 hour 1 minute 1 second"},
                                           EstimateCase{7322000, 0.5, "Estimated time left: 2 hours 2 minutes 2 seconds"},
                                           EstimateCase{1500, 0.5, "Estimated time left: 1 second"},
                                           EstimateCase{60000, 0.995, ""},
                                           EstimateCase{60000, 0.005, ""},
                                           EstimateCase{1001, 0.99, ""}));

TEST(EstimateTime, RecomputedAtMostOnceASecond)
{
  sNow = 5000;
  CFixedProgress action;
  action.StartProgress();
  sNow += 30000;
  action.mProgress = 0.25;
  std::string first = action.GetEstimateTime();
  EXPECT_EQ(first, "Estimated time left: 1 minute 30 seconds");
  // Exactly 1000 ms after the last estimate the old text stays, even though progress changed; one
  // more millisecond gives 31001 * 0.5 / 0.5 ms, or 31 seconds.
  sNow += 1000;
  action.mProgress = 0.5;
  EXPECT_EQ(action.GetEstimateTime(), first);
  sNow += 1;
  EXPECT_STREQ(action.GetEstimateTime(), "Estimated time left: 31 seconds");

  // A restart drops the text of the previous run.
  action.StartProgress();
  EXPECT_STREQ(action.GetEstimateTime(), "");
}

} // namespace
