/*
 * Checks the rectangles that fit a picture of one shape into a frame of another, by comparing
 * whole areas as SRect values. A converter is given the original and target shapes first and is
 * then asked for rectangles.
 */
#include "CAspectRatioConverter.h"
#include "VideoFrameSupport.h"

#include <gtest/gtest.h>

using namespace video_test;

namespace {

SRect Of(const CArea& a)
{
  return {a.GetLeft(), a.GetTop(), a.GetWidth(), a.GetHeight()};
}

CArea Area(unsigned x, unsigned y, unsigned w, unsigned h)
{
  CArea a;
  a.SetLeft(x);
  a.SetTop(y);
  a.SetWidth(w);
  a.SetHeight(h);
  return a;
}

struct SInclusiveCase {
  const char* name;
  double targetAspect;
  unsigned targetW, targetH;
  SRect area, input, output;
};

// A region of a 640 x 480 picture at 4:3 made to fill the output.
TEST(CAspectRatioConverterTest, PlacesARegionSoThatItFillsTheOutput)
{
  // A region of the target's shape is kept as it is. The 640 x 100 strip must grow to 480 rows to
  // be 4:3 at that width, which takes in the whole picture. For 16:9, 360 rows at 4:3 are 480
  // wide, leaving 80 at the left.
  const SInclusiveCase cases[] = {
      {"centred quarter", 4.0 / 3, 320, 240, {160, 120, 320, 240}, {160, 120, 320, 240}, {0, 0, 320, 240}},
      {"at the right edge", 4.0 / 3, 320, 240, {500, 0, 140, 105}, {500, 0, 140, 105}, {0, 0, 320, 240}},
      {"a wide strip", 4.0 / 3, 320, 240, {0, 0, 640, 100}, {0, 0, 640, 480}, {0, 0, 320, 240}},
      {"whole into 16:9", 16.0 / 9, 640, 360, {0, 0, 640, 480}, {0, 0, 640, 480}, {80, 0, 480, 360}},
  };
  for (const SInclusiveCase& c : cases) {
    SCOPED_TRACE(c.name);
    CAspectRatioConverter converter;
    converter.SetOriginalRect(4.0 / 3, 640, 480);
    converter.SetTargetRect(c.targetAspect, c.targetW, c.targetH);
    CArea input, output;
    ASSERT_TRUE(converter.GetInclusiveIoRect(Area(c.area.x, c.area.y, c.area.w, c.area.h), input, output));
    EXPECT_EQ(Of(input), c.input);
    EXPECT_EQ(Of(output), c.output);
  }
}

TEST(CAspectRatioConverterTest, RefusesAnEmptyFrame)
{
  CAspectRatioConverter converter;
  converter.SetOriginalRect(16.0 / 9, 0, 0);
  converter.SetTargetRect(4.0 / 3, 640, 480);
  CArea area = Area(1, 2, 3, 4), other;
  EXPECT_FALSE(converter.GetLetterBoxOutputRect(area));
  EXPECT_FALSE(converter.GetPanScanInputRect(area));
  EXPECT_FALSE(converter.GetInclusiveIoRect(area, other, other));
  // A refusal must leave the caller's area as it was, hence the four distinct numbers.
  EXPECT_EQ(Of(area), SRect({1, 2, 3, 4}));

  converter.SetOriginalRect(16.0 / 9, 640, 360);
  converter.SetTargetRect(4.0 / 3, 0, 0);
  EXPECT_FALSE(converter.GetLetterBoxOutputRect(area));
}

TEST(CAspectRatioConverterTest, CentresAnArea)
{
  CArea area = Area(10, 20, 31, 41);
  // Half sizes are cut down: 10 + 31 / 2 is 25 and 20 + 41 / 2 is 40.
  EXPECT_EQ(area.GetXCenter(), 25u);
  EXPECT_EQ(area.GetYCenter(), 40u);
}

} // namespace
