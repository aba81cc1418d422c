/*
 * Checks how a video info validates its frame rate, couples its two aspect ratios, announces
 * changes and stores itself. Setters correct bad values, whereas loading takes the stored fields
 * as they are. Expected bytes are built field by field with a plain writer, so the order of the
 * writer calls documents the stored layout.
 */
#include "CVideoInfo.h"

#include "ChangeRecorder.h"
#include "PlainBytes.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct SFrameRateCase {
  double given;
  double stored;
};

void PrintTo(const SFrameRateCase& test, std::ostream* out)
{
  *out << test.given;
}

class FrameRateTest : public testing::TestWithParam<SFrameRateCase> {};

TEST_P(FrameRateTest, NotAboveZeroBecomesZero)
{
  CVideoInfo info;
  // Starting from 12.5 shows that a refused rate overwrites the old one with 0 instead of leaving
  // it.
  info.SetFrameRate(12.5);
  info.SetFrameRate(GetParam().given);
  EXPECT_EQ(info.GetFrameRate(), GetParam().stored);
}

// 1e-9 passes unchanged, so any finite positive rate counts, however small; zero, negatives, NaN
// and negative infinity all end as 0.
INSTANTIATE_TEST_SUITE_P(Rates, FrameRateTest,
                         testing::Values(SFrameRateCase{29.97, 29.97}, SFrameRateCase{1e-9, 1e-9},
                                         SFrameRateCase{0.0, 0.0}, SFrameRateCase{-5.0, 0.0},
                                         SFrameRateCase{std::numeric_limits<double>::quiet_NaN(), 0.0},
                                         SFrameRateCase{-std::numeric_limits<double>::infinity(), 0.0}));

TEST(CVideoInfoTest, ARefusedFrameRateOnZeroAnnouncesNothing)
{
  CVideoInfo info;
  CChangeRecorder recorder{&info};
  // -5 becomes 0, which the rate already is, so the call reports no change.
  EXPECT_FALSE(info.SetFrameRate(-5));
  EXPECT_TRUE(recorder.Codes().empty());
}

TEST(CVideoInfoTest, TheOriginalRatioBecomesTheDisplayedRatio)
{
  CVideoInfo info;
  CChangeRecorder recorder{&info};

  // 1.3333 is stored as exactly 4.0 / 3.0. The original ratio is announced first, then the
  // displayed one that follows it.
  EXPECT_TRUE(info.SetOriginalAspectRatio(1.3333));

  EXPECT_EQ(info.GetOriginalAspectRatio(), 4.0 / 3.0);
  EXPECT_EQ(info.GetAspectRatio(), 4.0 / 3.0);
  EXPECT_EQ(recorder.Codes(), (Codes{"vinj", "iink"}));
}

TEST(CVideoInfoTest, TheVideoTypeIsAnnouncedWithTheTypeCode)
{
  CVideoInfo info;
  CChangeRecorder recorder{&info};
  EXPECT_TRUE(info.SetVideoType(kVideoDv));
  EXPECT_EQ(recorder.Codes(), Codes{"vinf"});
  EXPECT_EQ(CodeText(info.GetObjectType()), "vinf");
}

TEST(CVideoInfoTest, StoresTheImagePartThenItsOwnFields)
{
  CVideoInfo info;
  info.SetWidth(720);
  info.SetHeight(576);
  info.SetVideoType(kVideoMotionJpeg);
  info.SetFrameRate(25.0);
  // This sets the displayed ratio as well, which is why 16.0 / 9.0 occurs twice in the expected
  // bytes.
  info.SetOriginalAspectRatio(16.0 / 9.0);

  EXPECT_EQ(PlainBytes(info), CPlainWriter()
                                .Header(info)
                                .Short(720)
                                .Short(576)
                                .Double(16.0 / 9.0)
                                .Long(kVideoMotionJpeg)
                                .Double(25.0)
                                .Double(16.0 / 9.0)
                                .Bytes());
}

TEST(CVideoInfoTest, LoadKeepsAStoredRateThatValidationWouldRefuse)
{
  CVideoInfo info;
  CPersistStorage storage;
  // Neither the type value nor the rate of -3.0 could be expected from valid settings, yet Load
  // must keep both and not report a failure.
  SetPlainData(storage,
               CPlainWriter().Header(info).Short(0).Short(0).Double(0).Long(0x7FFFFFFF).Double(-3.0).Double(0).Bytes());

  CVideoInfo loaded;
  loaded.Load(storage);

  EXPECT_EQ(loaded.GetFrameRate(), -3.0);
  EXPECT_EQ(static_cast<long>(loaded.GetVideoType()), 0x7FFFFFFF);
  EXPECT_FALSE(storage.HasFailed());
}

} // namespace
