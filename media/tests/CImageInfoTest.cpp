/*
 * Checks how an image's aspect ratio is snapped to 4:3 or 16:9, derived from its size and restored
 * by a load. Single ratios go through the setter and are compared exactly. The size tests set
 * width and height in both orders and use a recorder to see when the ratio follows. The load tests
 * start from stored bytes, where a ratio close to 4:3 is still snapped and a size of zero is kept.
 */
#include "CImageInfo.h"

#include "ChangeRecorder.h"
#include "PlainBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct SSnapCase {
  double given;
  double stored;
};

void PrintTo(const SSnapCase& test, std::ostream* out)
{
  *out << test.given;
}

class AspectRatioSnapTest : public testing::TestWithParam<SSnapCase> {};

TEST_P(AspectRatioSnapTest, SnapsNearFourThirdsAndSixteenNinths)
{
  CImageInfo info;
  info.SetAspectRatio(GetParam().given);
  // This compares doubles exactly, with no tolerance, so a snapped ratio must be the constant
  // itself and not merely close to it.
  EXPECT_EQ(info.GetAspectRatio(), GetParam().stored);
}

// The cases enclose the tolerance. 1.3333 is about 0.000033 from 4/3 and snaps, while 1.33322 is
// about 0.000113 away and stays. Likewise 1.7778 snaps and 1.7779 stays. The negative ratio is
// kept as given, so the sign counts.
INSTANTIATE_TEST_SUITE_P(Ratios, AspectRatioSnapTest,
                         testing::Values(SSnapCase{1.33335, 4.0 / 3.0}, SSnapCase{1.3333, 4.0 / 3.0},
                                         SSnapCase{1.33322, 1.33322}, SSnapCase{1.334, 1.334},
                                         SSnapCase{1.77775, 16.0 / 9.0}, SSnapCase{1.7778, 16.0 / 9.0},
                                         SSnapCase{1.7779, 1.7779}, SSnapCase{2.35, 2.35},
                                         SSnapCase{-4.0 / 3.0, -4.0 / 3.0}));

TEST(CImageInfoTest, SnappedValuesAreExact)
{
  EXPECT_EQ(CImageInfo::kRatio4x3, 1.3333333333333333);
  EXPECT_EQ(CImageInfo::kRatio16x9, 1.7777777777777777);
  // NaN compares false with every number, so it must match neither ratio and come back as NaN.
  EXPECT_TRUE(std::isnan(CImageInfo::SnapAspectRatio(std::numeric_limits<double>::quiet_NaN())));
}

struct SSizeOrderCase {
  bool widthFirst;
  Codes expected;
};

void PrintTo(const SSizeOrderCase& test, std::ostream* out)
{
  *out << (test.widthFirst ? "WidthFirst" : "HeightFirst");
}

class DerivedAspectRatioTest : public testing::TestWithParam<SSizeOrderCase> {};

// The first side alone gives no ratio, so "iink" comes last in both orders, after the code of the
// side that completed the size. 640 / 480 then gives 4:3.
TEST_P(DerivedAspectRatioTest, TheSecondSideDerivesTheRatio)
{
  CImageInfo info;
  CChangeRecorder recorder{&info};
  if (GetParam().widthFirst) {
    info.SetWidth(640);
    info.SetHeight(480);
  } else {
    info.SetHeight(480);
    info.SetWidth(640);
  }
  EXPECT_EQ(info.GetAspectRatio(), 4.0 / 3.0);
  EXPECT_EQ(recorder.Codes(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Orders, DerivedAspectRatioTest,
                         testing::Values(SSizeOrderCase{true, {"iing", "iinh", "iink"}},
                                         SSizeOrderCase{false, {"iinh", "iing", "iink"}}));

TEST(CImageInfoTest, AKnownRatioIsNeverReplacedByTheSize)
{
  CImageInfo info;
  info.SetAspectRatio(16.0 / 9.0);
  info.SetHeight(480);
  // The ratio and the height are set before the recorder is attached, so it hears only the width.
  // That width completes a 640 by 480 size, yet 16:9 stays and no "iink" follows.
  CChangeRecorder recorder{&info};

  EXPECT_TRUE(info.SetWidth(640));
  EXPECT_FALSE(info.SetWidth(640));

  EXPECT_EQ(info.GetAspectRatio(), 16.0 / 9.0);
  EXPECT_EQ(recorder.Codes(), Codes{"iing"});
}

TEST(CImageInfoTest, LoadSnapsANearlyExactStoredRatioAndAnnouncesIt)
{
  for (double stored : {1.33334, 4.0 / 3.0}) {
    CImageInfo info;
    CPersistStorage storage;
    // Written by hand, because the setter would snap 1.33334 before it could be saved.
    SetPlainData(storage, CPlainWriter().Header(info).Short(640).Short(480).Double(stored).Bytes());

    CImageInfo loaded;
    CChangeRecorder recorder{&loaded};
    loaded.Load(storage);

    EXPECT_EQ(loaded.GetWidth(), 640);
    EXPECT_EQ(loaded.GetHeight(), 480);
    EXPECT_EQ(loaded.GetAspectRatio(), 4.0 / 3.0);
    // 1.33334 changes to 4/3 during the load and is announced. A stored value that is already
    // exact does not change, so nothing is sent.
    EXPECT_EQ(recorder.Codes(), stored == 4.0 / 3.0 ? Codes{} : Codes{"iink"});
  }
}

TEST(CImageInfoTest, LoadKeepsAZeroSize)
{
  CImageInfo info;
  // Only the ratio is set, so the record holds a width and height of 0 beside it.
  info.SetAspectRatio(2.0);
  CPersistStorage storage;
  info.Save(storage);

  CImageInfo loaded;
  // A width other than 0 shows that the load really writes the stored zero over it.
  loaded.SetWidth(10);
  loaded.Load(storage);

  EXPECT_EQ(loaded.GetWidth(), 0);
  EXPECT_EQ(loaded.GetHeight(), 0);
  EXPECT_EQ(loaded.GetAspectRatio(), 2.0);
}

} // namespace
