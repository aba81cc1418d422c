/*
 * Runs the RGB-to-YUV, YUV-to-RGB and YUV-to-YUV scalers on small frames and checks the samples
 * they write. A test builds its input with Uniform or Pattern, hands it to Scale, which sets both
 * ends of the scaler and runs it, and reads the result with Get, or by raw offset where the place
 * in the buffer is the point. Get works out positions without the scalers, so a scaler's layout
 * error cannot cancel itself out. Output frames start filled with 0xEE, which marks bytes that
 * nothing wrote.
 */
#include "CRgb16toYuvVideoScaler.h"
#include "CRgbtoYuvVideoScaler.h"
#include "CYuvVideoScaler.h"
#include "CYuvtoRgb16VideoScaler.h"
#include "CYuvtoRgbVideoScaler.h"
#include "UColorSpace.h"
#include "VideoFrameSupport.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <memory>

using namespace video_test;

namespace {

// Chooses by colour family and, on the RGB side, by 16-bit or wider pixels. At least one format
// must be YUV, because an RGB to RGB pair would fall through to the YUV scaler.
std::unique_ptr<CVideoScaler> AnyScaler(EColorFormat in, EColorFormat out)
{
  bool rgbIn = IsRgbColor(in), rgbOut = IsRgbColor(out);
  // The first branch is converted to the base pointer explicitly because the two make_unique
  // results have unrelated types and the conditional operator needs a common one.
  if (rgbIn && !rgbOut)
    return IsRgb16Color(in) ? std::unique_ptr<CVideoScaler>(std::make_unique<CRgb16toYuvVideoScaler>())
                            : std::make_unique<CRgbtoYuvVideoScaler>();
  if (!rgbIn && rgbOut)
    return IsRgb16Color(out) ? std::unique_ptr<CVideoScaler>(std::make_unique<CYuvtoRgb16VideoScaler>())
                             : std::make_unique<CYuvtoRgbVideoScaler>();
  return std::make_unique<CYuvVideoScaler>();
}

struct SColourCase {
  EColorFormat in;
  Sample pixel;
  EColorFormat out;
  Sample expected;  // RGB or (Y, U, V); a 16-bit word in the first place
};

// A uniform 4 x 4 frame scaled to 6 x 4, checked at every output pixel.
TEST(CYuvVideoScalerTest, ConvertsColoursAcrossFamilies)
{
  // The expected values include the rounding. Red 0xF800 unpacks to 248, not 255, so its luma is
  // 79 instead of 81, and (81, 90, 239) comes back as red 253. For colorLuma the chroma is not
  // stored: Put drops it from the input and Get reports 128 for the output.
  const SColourCase cases[] = {
      // RGB to YUV
      {colorRgb32, {255, 255, 255}, colorYuy2, {235, 128, 128}},
      {colorRgb32, {0, 0, 0}, colorYuy2, {16, 128, 128}},
      {colorRgb32, {255, 0, 0}, colorYv12, {81, 90, 239}},
      {colorRgb24, {255, 0, 0}, colorIyuv, {81, 90, 239}},
      {colorRgba32, {255, 0, 0}, colorUyvy, {81, 90, 239}},
      {colorAbgr32, {255, 0, 0}, colorYvyu, {81, 90, 239}},
      {colorArgb32, {255, 0, 0}, colorAyuv, {81, 90, 239}},
      {colorRgb32, {255, 0, 0}, colorYvu9, {81, 90, 239}},
      {colorRgb32, {255, 0, 0}, colorLuma, {81, 128, 128}},
      {colorRgb565, {0xF800, 0, 0}, colorYuy2, {79, 91, 236}},
      {colorRgb555, {0x7FFF, 0, 0}, colorYv12, {229, 128, 128}},
      // YUV to RGB
      {colorYv12, {16, 128, 128}, colorRgb32, {0, 0, 0}},
      {colorYv12, {235, 128, 128}, colorRgb32, {255, 255, 255}},
      {colorYuy2, {81, 90, 239}, colorRgb24, {253, 0, 0}},
      {colorUyvy, {81, 90, 239}, colorRgba32, {253, 0, 0}},
      {colorAyuv, {81, 90, 239}, colorAbgr32, {253, 0, 0}},
      {colorIyuv, {235, 128, 128}, colorRgb565, {0xFFFF, 0, 0}},
      {colorYvyu, {235, 128, 128}, colorRgb555, {0x7FFF, 0, 0}},
      {colorYvu9, {81, 90, 239}, colorRgb32, {253, 0, 0}},
      {colorLuma, {235, 0, 0}, colorRgb32, {255, 255, 255}},
      // YUV to YUV
      {colorYuy2, {81, 90, 239}, colorYv12, {81, 90, 239}},
      {colorYv12, {81, 90, 239}, colorAyuv, {81, 90, 239}},
      {colorAyuv, {81, 90, 239}, colorYvu9, {81, 90, 239}},
      {colorLuma, {81, 0, 0}, colorUyvy, {81, 128, 128}},
      {colorIyuv, {81, 90, 239}, colorLuma, {81, 128, 128}},
  };
  for (const SColourCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in << " -> " << c.out);
    Frame input = Uniform(c.in, 4, 4, c.pixel);
    std::unique_ptr<CVideoScaler> scaler = AnyScaler(c.in, c.out);
    // YVU9 keeps one chroma sample for each 4 x 4 block. At width 6 a row would have 6 / 4 = 1
    // sample while column 4 asks for the second, so the width must be a multiple of four.
    unsigned w = c.out == colorYvu9 ? 8 : 6;
    Frame output = Scale(*scaler, c.in, 4, 4, input, c.out, w, 4);
    // Mismatches are counted so that a bad conversion gives one failure with its first pixel, not
    // one for each of 24 or 32 pixels.
    int wrong = 0;
    for (unsigned y = 0; y < 4; ++y)
      for (unsigned x = 0; x < w; ++x)
        wrong += Get(output, c.out, w, 4, x, y) != c.expected;
    EXPECT_EQ(wrong, 0) << "first pixel " << Get(output, c.out, w, 4, 0, 0)[0] << ","
                        << Get(output, c.out, w, 4, 0, 0)[1] << "," << Get(output, c.out, w, 4, 0, 0)[2];
  }
}

// Distinct samples everywhere, so that a sample from the wrong place shows.
Frame Pattern(EColorFormat colour, unsigned w, unsigned h)
{
  Frame f(Bytes(colour, w, h));
  // 37 is odd, so the byte values 11, 48, 85 and so on repeat only after 256 bytes; the 64 bytes
  // of an 8 x 4 packed frame all differ.
  for (size_t i = 0; i < f.size(); ++i)
    f[i] = static_cast<unsigned char>(i * 37 + 11);
  return f;
}

TEST(CYuvVideoScalerTest, MovesSamplesBetweenLayoutsUnchanged)
{
  const EColorFormat packed[] = {colorYuy2, colorUyvy, colorYvyu};
  for (EColorFormat in : packed)
    for (EColorFormat out : packed) {
      SCOPED_TRACE(testing::Message() << in << " -> " << out);
      Frame input = Pattern(in, 8, 4);
      CYuvVideoScaler scaler;
      Frame output = Scale(scaler, in, 8, 4, input, out, 8, 4);
      for (unsigned y = 0; y < 4; ++y)
        for (unsigned x = 0; x < 8; ++x)
          ASSERT_EQ(Get(output, out, 8, 4, x, y), Get(input, in, 8, 4, x, y)) << x << "," << y;
      // With equal layouts the buffers must match byte for byte, a check that does not rest on
      // Get's offsets.
      if (in == out) {
        EXPECT_EQ(output, input);
      }
    }

  // Into 4:2:0 the chroma of each 2 x 2 block is the top-left pixel's.
  Frame input = Pattern(colorYuy2, 4, 4);
  CYuvVideoScaler scaler;
  Frame output = Scale(scaler, colorYuy2, 4, 4, input, colorYv12, 4, 4);
  for (unsigned y = 0; y < 4; ++y)
    for (unsigned x = 0; x < 4; ++x) {
      Sample got = Get(output, colorYv12, 4, 4, x, y);
      Sample luma = Get(input, colorYuy2, 4, 4, x, y);
      // Clearing the low bits finds the block's top-left pixel. Pixel (3, 1) keeps its own luma,
      // byte 14 with value 17, but takes the chroma of (2, 0), bytes 5 and 7 with values 196 and
      // 14; the chroma of odd rows is dropped.
      Sample chroma = Get(input, colorYuy2, 4, 4, x & ~1u, y & ~1u);
      EXPECT_EQ(got, Sample({luma[0], chroma[1], chroma[2]})) << x << "," << y;
    }
}

TEST(CYuvVideoScalerTest, LaysOutPlanarFramesPlaneAfterPlane)
{
  Frame input = Uniform(colorRgb32, 2, 2, {255, 0, 0});
  CRgbtoYuvVideoScaler scaler;
  Frame output = Scale(scaler, colorRgb32, 2, 2, input, colorYv12, 640, 480);
  // 640 x 480 luma bytes are followed by two planes of a quarter of that, 76800 each. The ranges
  // below are raw offsets, so they pin V (239) before U (90) for YV12 without using Get.
  ASSERT_EQ(output.size(), 307200u + 2 * 76800u);
  EXPECT_EQ(std::count(output.begin(), output.begin() + 307200, 81), 307200);
  EXPECT_EQ(std::count(output.begin() + 307200, output.begin() + 384000, 239), 76800);
  EXPECT_EQ(std::count(output.begin() + 384000, output.end(), 90), 76800);
}

TEST(CYuvVideoScalerTest, WritesTheGreyChromaInGreyScale)
{
  Frame input = Uniform(colorRgb32, 4, 2, {255, 0, 0});
  CRgbtoYuvVideoScaler toUyvy;
  // With colour off and no grey set, the chroma is 128 while the luma is still computed from the
  // red input, hence 81.
  toUyvy.SetColor(false);
  Frame uyvy = Scale(toUyvy, colorRgb32, 4, 2, input, colorUyvy, 4, 2);
  EXPECT_EQ(Get(uyvy, colorUyvy, 4, 2, 3, 1), Sample({81, 128, 128}));

  Frame yuy2 = Uniform(colorYuy2, 4, 2, {81, 90, 239});
  CYuvVideoScaler toYv12;
  toYv12.SetColor(false);
  // Two different greys show a swap of U and V; they must replace the input's 90 and 239.
  toYv12.SetGreyU(115);
  toYv12.SetGreyV(151);
  Frame yv12 = Scale(toYv12, colorYuy2, 4, 2, yuy2, colorYv12, 4, 2);
  EXPECT_EQ(Get(yv12, colorYv12, 4, 2, 1, 1), Sample({81, 115, 151}));

  CYuvtoRgbVideoScaler toRgb;
  toRgb.SetColor(false);
  Frame rgb = Scale(toRgb, colorYuy2, 4, 2, yuy2, colorRgb32, 4, 2);
  // With colour off the input's chroma must not reach the RGB output: all three channels get the
  // luma stretched from studio range.
  int grey = UColorSpace::GreytoColor(81);
  EXPECT_EQ(Get(rgb, colorRgb32, 4, 2, 2, 1), Sample({grey, grey, grey}));
}

// The last column of an odd 4:2:2 width and the last row of an odd 4:2:0 height have no
// whole group and are left as they were.
TEST(CYuvVideoScalerTest, LeavesTheOddColumnAndRowAsTheyWere)
{
  Frame input = Uniform(colorRgb32, 2, 2, {0, 0, 0});
  CRgbtoYuvVideoScaler toYuy2;
  Frame yuy2 = Scale(toYuy2, colorRgb32, 2, 2, input, colorYuy2, 641, 2);
  // A row of 641 pixels has 1282 bytes. Byte 1278 is the luma of pixel 639, the last with a
  // partner; bytes 1280 and 1281 belong to column 640 and keep the fill.
  EXPECT_EQ(yuy2[1278], 16);
  EXPECT_EQ(yuy2[1280], 0xEE);
  EXPECT_EQ(yuy2[1281], 0xEE);

  CRgbtoYuvVideoScaler toYv12;
  Frame yv12 = Scale(toYv12, colorRgb32, 2, 2, input, colorYv12, 4, 3);
  // Byte 4 starts row 1, the second row of a whole pair, and is black luma. Byte 8 starts row 2,
  // which has no partner row, and keeps the fill.
  EXPECT_EQ(yv12[4], 16);
  EXPECT_EQ(yv12[8], 0xEE);
}

} // namespace
