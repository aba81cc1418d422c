/*
 * Checks the video output's size rounding, defaults, flag codes and stored form. Width and height
 * are adjusted before they are compared with the current value, so a different input can still
 * count as no change. The layout test relies on the defaults for the fields it does not set.
 */
#include "CVideoOutput.h"

#include "ChangeRecorder.h"
#include "PlainBytes.h"

#include <gtest/gtest.h>

namespace {

// A requested size and what is kept of it; one case serves both width and height.
struct SSizeCase {
  unsigned short given;
  unsigned short stored;
};

void PrintTo(const SSizeCase& test, std::ostream* out)
{
  *out << test.given;
}

class FrameSizeTest : public testing::TestWithParam<SSizeCase> {};

TEST_P(FrameSizeTest, WidthAndHeightAreRoundedUpToAMultipleOfFourFromThirtyTwo)
{
  CVideoOutput output;
  output.SetWidth(GetParam().given);
  output.SetHeight(GetParam().given);
  EXPECT_EQ(output.GetWidth(), GetParam().stored);
  EXPECT_EQ(output.GetHeight(), GetParam().stored);
}

// Sizes below 32 become 32, others go up to the next multiple of 4: 33 gives 36 and 241 gives 244.
// For 65533 that would be 65536, which does not fit in 16 bits, so the result stops at 65532, the
// largest multiple that does.
INSTANTIATE_TEST_SUITE_P(Sizes, FrameSizeTest,
                         testing::Values(SSizeCase{0, 32}, SSizeCase{31, 32}, SSizeCase{32, 32}, SSizeCase{33, 36},
                                         SSizeCase{241, 244}, SSizeCase{322, 324}, SSizeCase{720, 720},
                                         SSizeCase{65531, 65532}, SSizeCase{65532, 65532},
                                         // Never wraps to 0.
                                         SSizeCase{65533, 65532}, SSizeCase{65535, 65532}));

TEST(CVideoOutputTest, AValueRoundedToTheCurrentSizeIsNoChange)
{
  CVideoOutput output;
  CChangeRecorder recorder{&output};
  // The default 240 becomes 244. After that, 242 also rounds to 244 and matches the current
  // height, so only one change is recorded.
  EXPECT_TRUE(output.SetHeight(241));
  EXPECT_EQ(output.GetHeight(), 244);
  EXPECT_FALSE(output.SetHeight(244));
  EXPECT_FALSE(output.SetHeight(242));
  EXPECT_EQ(recorder.Codes(), Codes{"iinh"});
}

TEST(CVideoOutputTest, Defaults)
{
  CVideoOutput output;
  EXPECT_EQ(output.GetWidth(), 320);
  EXPECT_EQ(output.GetHeight(), 240);
  EXPECT_EQ(output.GetAspectRatio(), 4.0 / 3.0);
  EXPECT_EQ(output.GetVideoType(), kVideoNotSet);
  EXPECT_EQ(output.GetFrameRate(), 29.97);
  EXPECT_EQ(output.GetOriginalAspectRatio(), 4.0 / 3.0);
  EXPECT_FALSE(output.GetKeepSize());
  EXPECT_FALSE(output.GetKeepFrameRate());
  // The only one of the three flags that starts on, so a test has to switch it off to see a
  // change.
  EXPECT_TRUE(output.GetRegulateTimecode());
  EXPECT_EQ(output.GetScaling(), kLetterbox);
}

TEST(CVideoOutputTest, EachFlagHasItsOwnCode)
{
  CVideoOutput output;
  CChangeRecorder recorder{&output};

  EXPECT_TRUE(output.SetKeepSize(true));
  EXPECT_TRUE(output.SetKeepFrameRate(true));
  EXPECT_TRUE(output.SetRegulateTimecode(false));
  EXPECT_TRUE(output.SetScaling(kPanAndScan));
  // Repeating the current scaling returns false and adds no fifth code.
  EXPECT_FALSE(output.SetScaling(kPanAndScan));

  // The last code ends in the character that follows z in ASCII, which continues the run x, y, z.
  EXPECT_EQ(recorder.Codes(), (Codes{"voux", "vouy", "vouz", "vou{"}));
}

TEST(CVideoOutputTest, StoresTheVideoInfoPartThenFlagsAndScaling)
{
  CVideoOutput output;
  output.SetKeepFrameRate(true);
  output.SetScaling(kScaleToFit);

  // The three bytes are keep size (off), keep frame rate (set above) and regulate timecode (on by
  // default); the scaling comes last.
  EXPECT_EQ(PlainBytes(output), CPlainWriter()
                                  .Header(output)
                                  .Short(320)
                                  .Short(240)
                                  .Double(4.0 / 3.0)
                                  .Long(0)
                                  .Double(29.97)
                                  .Double(4.0 / 3.0)
                                  .Byte(0)
                                  .Byte(1)
                                  .Byte(1)
                                  .Long(kScaleToFit)
                                  .Bytes());
}

} // namespace
