/*
 * Runs whole conversions and checks both the rectangles the converter reports and the pixels it
 * writes. White input on a black frame shows where the picture landed. The ratio given for a
 * picture is its shown shape and is set apart from its pixel size, so the two can disagree.
 */
#include "CAutoVideoConverter.h"
#include "VideoFrameSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace video_test;

namespace {

struct SFitCase {
  const char* name;
  TVideoScaling scaling;
  double inAspect;
  unsigned inW, inH;
  SRect input, output;
};

// Rectangles into a 640 x 480 frame shown at 4:3.
TEST(CAutoVideoConverterTest, FitsThePictureByAspectRatio)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The letterbox keeps the picture whole: 640 / (16/9) = 360 rows, with 60 above. Pan and scan
  // crops the input instead: 360 rows at 4:3 are 480 columns, starting at 80. Ratios that are
  // infinite, not a number or negative fall back to the full input on the full frame.
  const SFitCase cases[] = {
      {"16:9 letterbox", kLetterbox, 16.0 / 9, 1280, 720, {0, 0, 1280, 720}, {0, 60, 640, 360}},
      {"3:4 letterbox", kLetterbox, 3.0 / 4, 600, 800, {0, 0, 600, 800}, {140, 0, 360, 480}},
      {"16:9 pan and scan", kPanAndScan, 16.0 / 9, 640, 360, {80, 0, 480, 360}, {0, 0, 640, 480}},
      {"3:4 pan and scan", kPanAndScan, 3.0 / 4, 600, 800, {0, 175, 600, 450}, {0, 0, 640, 480}},
      {"16:9 scale to fit", kScaleToFit, 16.0 / 9, 1280, 720, {0, 0, 1280, 720}, {0, 0, 640, 480}},
      {"4:3 pan and scan", kPanAndScan, 4.0 / 3, 800, 600, {0, 0, 800, 600}, {0, 0, 640, 480}},
      {"empty letterbox", kLetterbox, 16.0 / 9, 0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"empty pan and scan", kPanAndScan, 16.0 / 9, 0, 0, {0, 0, 0, 0}, {0, 0, 640, 480}},
      {"height 0 ratio", kLetterbox, inf, 640, 360, {0, 0, 640, 360}, {0, 0, 640, 480}},
      {"no ratio", kLetterbox, nan, 640, 360, {0, 0, 640, 360}, {0, 0, 640, 480}},
      {"negative ratio", kPanAndScan, -1, 640, 360, {0, 0, 640, 360}, {0, 0, 640, 480}},
  };
  for (const SFitCase& c : cases) {
    SCOPED_TRACE(c.name);
    CAutoVideoConverter converter;
    converter.SetVideoScaling(c.scaling);
    converter.SetInputAspectRatio(c.inAspect);
    converter.SetInputFormat(colorRgb32, c.inW, c.inH);
    converter.SetOutputFormat(colorRgb32, 640, 480);
    // An empty picture still gets one byte, so data() yields a real pointer.
    Frame input(std::max<size_t>(1, Bytes(colorRgb32, c.inW, c.inH)), 0xFF);
    // The size depends on the output format set above. The 0xEE filler is neither black nor white,
    // so a sampled pixel left unwritten fails the check.
    Frame output(converter.GetOutputBufferSize(), 0xEE);
    converter.Convert(input.data(), output.data(), 0);
    EXPECT_EQ(SRect({converter.GetInputX(), converter.GetInputY(), converter.GetInputWidth(),
                     converter.GetInputHeight()}),
              c.input);
    SRect out{converter.GetOutputX(), converter.GetOutputY(), converter.GetOutputWidth(), converter.GetOutputHeight()};
    EXPECT_EQ(out, c.output);
    // The picture fills the output rectangle; the rest of the frame is black.
    for (unsigned y = 0; y < 480; y += 7)
      for (unsigned x = 0; x < 640; x += 7) {
        // Without input columns no point counts as inside: the empty pan and scan case reports the
        // full frame yet must stay black.
        bool inside = c.inW && x >= out.x && x < out.x + out.w && y >= out.y && y < out.y + out.h;
        ASSERT_EQ(Get(output, colorRgb32, 640, 480, x, y), inside ? Sample({255, 255, 255}) : Sample({0, 0, 0}))
            << x << "," << y;
      }
  }
}

TEST(CAutoVideoConverterTest, DefaultsToLetterboxAtFourToThree)
{
  CAutoVideoConverter converter;
  EXPECT_EQ(converter.GetVideoScaling(), kLetterbox);
  EXPECT_EQ(converter.GetInputAspectRatio(), 4.0 / 3);
  EXPECT_EQ(converter.GetOutputAspectRatio(), 4.0 / 3);
  EXPECT_EQ(converter.GetTargetWidth(), 320u);
  EXPECT_EQ(converter.GetTargetHeight(), 240u);
}

// One converter, pictures of different shapes one after the other, as the slide show
// feeder uses it.
TEST(CAutoVideoConverterTest, RefitsAfterARatioChange)
{
  CAutoVideoConverter converter;
  converter.SetInputFormat(colorRgb32, 64, 36);
  converter.SetOutputFormat(colorYuy2, 64, 48);
  Frame input(Bytes(colorRgb32, 64, 36), 0xFF);
  Frame output(converter.GetOutputBufferSize());
  converter.SetInputAspectRatio(16.0 / 9);
  converter.Convert(input.data(), output.data(), 0);
  // 64 / (16/9) gives 36 rows, so 6 black ones lie above; in Yuy2 black has luma 16 and white 235.
  EXPECT_EQ(converter.GetOutputY(), 6u);
  EXPECT_EQ(Get(output, colorYuy2, 64, 48, 0, 0), Sample({16, 128, 128}));
  // A new ratio alone, without setting the formats again, must make the next Convert fit the
  // picture anew.
  converter.SetInputAspectRatio(4.0 / 3);
  converter.Convert(input.data(), output.data(), 0);
  EXPECT_EQ(converter.GetOutputY(), 0u);
  EXPECT_EQ(Get(output, colorYuy2, 64, 48, 0, 0), Sample({235, 128, 128}));
}

} // namespace
