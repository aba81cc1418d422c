/*
 * Checks the four scalers that convert between RGB layouts, where each side is either a 16-bit
 * format or one of 24 or 32 bits. RgbScaler picks the class for a pair of formats; the frame
 * helpers then build an input, run the scaler and read back the output. The cases cover byte order
 * and bit depth, plain row copies, bottom-up input and the choice of the nearest pixel inside an
 * input rectangle.
 */
#include "CRgb16VideoScaler.h"
#include "CRgb16toRgbVideoScaler.h"
#include "CRgbVideoScaler.h"
#include "CRgbtoRgb16VideoScaler.h"
#include "VideoFrameSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace video_test;

namespace {

// Chooses by the depth of both sides. The first branch of each conditional is converted to the
// base pointer explicitly, because two unique_ptr types of different scalers have no common type.
std::unique_ptr<CVideoScaler> RgbScaler(EColorFormat in, EColorFormat out)
{
  if (IsRgb16Color(in))
    return IsRgb16Color(out) ? std::unique_ptr<CVideoScaler>(std::make_unique<CRgb16VideoScaler>())
                             : std::make_unique<CRgb16toRgbVideoScaler>();
  return IsRgb16Color(out) ? std::unique_ptr<CVideoScaler>(std::make_unique<CRgbtoRgb16VideoScaler>())
                           : std::make_unique<CRgbVideoScaler>();
}

struct SPixelCase {
  EColorFormat in;
  std::vector<unsigned char> pixel;  // one input pixel, byte 0 first
  EColorFormat out;
  std::vector<unsigned char> expected;  // the output pixel; 0xEE is a byte left as it was
};

// One pixel repeated over a 4 x 2 frame, scaled to 3 x 2 (the pixel path) and to 4 x 2
// (the row copy where the formats match).
TEST(CRgbVideoScalerTest, ConvertsPixelsBetweenRgbLayouts)
{
  // Five-bit channels widen by a shift, so a full 31 becomes 31 * 8 = 248, not 255. From 555 to
  // 565 the new lowest green bit stays 0: white 0x7FFF becomes 0xFFDF, stored as 0xDF, 0xFF.
  const SPixelCase cases[] = {
      {colorRgba32, {10, 20, 30, 40}, colorRgb32, {30, 20, 10, 0xEE}},
      {colorRgb24, {1, 2, 3}, colorRgb32, {1, 2, 3, 0xEE}},
      {colorRgb32, {1, 2, 3, 4}, colorRgb24, {1, 2, 3}},
      {colorRgb32, {1, 2, 3, 4}, colorAbgr32, {0xEE, 1, 2, 3}},
      {colorAbgr32, {9, 1, 2, 3}, colorRgba32, {3, 2, 1, 0xEE}},
      {colorArgb32, {1, 2, 3, 4}, colorRgb32, {1, 2, 3, 0xEE}},
      {colorRgb555, {0xFF, 0x7F}, colorRgb565, {0xDF, 0xFF}},
      {colorRgb565, {0xFF, 0xFF}, colorRgb555, {0xFF, 0x7F}},
      {colorRgb565, {0x00, 0xF8}, colorRgb32, {0, 0, 248, 0xEE}},
      {colorRgb555, {0x1F, 0x00}, colorRgb24, {248, 0, 0}},
      {colorRgb555, {0x34, 0x12}, colorRgb555, {0x34, 0x12}},
      {colorRgb32, {255, 255, 255, 0}, colorRgb565, {0xFF, 0xFF}},
      {colorRgb32, {255, 255, 255, 0}, colorRgb555, {0xFF, 0x7F}},
      {colorRgb24, {0, 0, 248}, colorRgb565, {0x00, 0xF8}},
  };
  for (const SPixelCase& c : cases) {
    for (unsigned width : {3u, 4u}) {
      SCOPED_TRACE(testing::Message() << c.in << " -> " << c.out << " width " << width);
      Frame input(Bytes(c.in, 4, 2));
      size_t row = RowBytes(c.in, 4);
      for (unsigned y = 0; y < 2; ++y)
        for (unsigned x = 0; x < 4; ++x)
          std::copy(c.pixel.begin(), c.pixel.end(), input.begin() + y * row + x * c.pixel.size());
      std::unique_ptr<CVideoScaler> scaler = RgbScaler(c.in, c.out);
      Frame output = Scale(*scaler, c.in, 4, 2, input, c.out, width, 2);
      // Looks at the last pixel of the second row, so an error in the row length or pixel step
      // shows up as well as a wrong conversion.
      size_t at = RowBytes(c.out, width) + c.expected.size() * (width - 1);
      for (size_t i = 0; i < c.expected.size(); ++i)
        EXPECT_EQ(output[at + i], c.expected[i]) << "byte " << i;
    }
  }
}

TEST(CRgbVideoScalerTest, CopiesEverySecondRowWhenHalvingTheHeight)
{
  Frame input(Bytes(colorRgb32, 3, 4));
  for (size_t i = 0; i < input.size(); ++i)
    input[i] = static_cast<unsigned char>(i);
  CRgbVideoScaler scaler;
  Frame output = Scale(scaler, colorRgb32, 3, 4, input, colorRgb32, 3, 2);
  EXPECT_TRUE(std::equal(output.begin(), output.begin() + 12, input.begin()));
  // Output row 1 samples input row 1 * 4 / 2 = 2, which starts at byte 2 * 12 = 24.
  EXPECT_TRUE(std::equal(output.begin() + 12, output.end(), input.begin() + 24));
}

TEST(CRgbVideoScalerTest, TurnsABottomUpInputUpright)
{
  for (EColorFormat in : {colorRgb32, colorRgb24, colorRgb565}) {
    SCOPED_TRACE(in);
    Frame input(Bytes(in, 2, 3), 0);
    // Red is a multiple of 8 so that one expectation fits the three formats: y + 1 in the top five
    // bits of a 565 word widens to (y + 1) * 8.
    for (unsigned y = 0; y < 3; ++y)
      Put(input, in, 2, 3, 1, y, IsRgb16Color(in) ? Sample{int(y + 1) << 11, 0, 0} : Sample{int(y + 1) * 8, 0, 0});
    std::unique_ptr<CVideoScaler> scaler = RgbScaler(in, colorRgb32);
    scaler->SetFlip(true);
    Frame output = Scale(*scaler, in, 2, 3, input, colorRgb32, 3, 3);
    for (unsigned y = 0; y < 3; ++y)
      EXPECT_EQ(Get(output, colorRgb32, 3, 3, 2, y)[0], int(3 - y) * 8) << "row " << y;
  }
}

// Scaling up repeats each input pixel; scaling a rectangle reads only inside it.
TEST(CRgbVideoScalerTest, ResamplesTheInputRectangleByNearestNeighbour)
{
  Frame input(Bytes(colorRgb32, 4, 4), 0);
  // The value names its own position: 21 is row 2, column 1.
  for (unsigned y = 0; y < 4; ++y)
    for (unsigned x = 0; x < 4; ++x)
      Put(input, colorRgb32, 4, 4, x, y, {int(10 * y + x), 0, 0});
  CRgbVideoScaler scaler;
  Frame output(Bytes(colorRgb32, 4, 4), 0xEE);
  SetInput(scaler, colorRgb32, 4, 4, input.data());
  scaler.SetInputX(1);
  scaler.SetInputY(2);
  scaler.SetInputWidth(2);
  scaler.SetInputHeight(2);
  SetOutput(scaler, colorRgb32, 4, 4, output.data());
  scaler.Scale();
  // Output column 2 reads input column 1 + 2 * 2 / 4 = 2, and output row 0 reads row 2, which
  // gives 22.
  const int expected[4][4] = {{21, 21, 22, 22}, {21, 21, 22, 22}, {31, 31, 32, 32}, {31, 31, 32, 32}};
  for (unsigned y = 0; y < 4; ++y)
    for (unsigned x = 0; x < 4; ++x)
      EXPECT_EQ(Get(output, colorRgb32, 4, 4, x, y)[0], expected[y][x]) << x << "," << y;
}

} // namespace
