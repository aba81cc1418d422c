/*
 * Checks the colour arithmetic that the conversions rest on: RGB to YCbCr and back for single
 * samples, whole frames and pixel pairs, 16-bit packing, and row and image sizes. Most expected
 * values are literals, so the exact rounding is held fixed; a few 16-bit results are compared with
 * the plain RGB functions applied to the unpacked channels.
 */
#include "UColorSpace.h"

#include <gtest/gtest.h>

namespace {

// One colour in both forms; the table it stands in decides which half is the input.
struct SConversionCase {
  int r, g, b;
  int y, cb, cr;
};

// Both directions of the studio-range equations; the last rows go only from YCbCr.
TEST(UColorSpaceTest, ConvertsBetweenRgbAndYCbCr)
{
  const SConversionCase toYuv[] = {
      {0, 0, 0, 16, 128, 128},
      {255, 255, 255, 235, 128, 128},
      {255, 0, 0, 81, 90, 239},
  };
  for (const SConversionCase& c : toYuv) {
    SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b);
    EXPECT_EQ(UColorSpace::RGBtoY(c.r, c.g, c.b), c.y);
    EXPECT_EQ(UColorSpace::RGBtoCb(c.r, c.g, c.b), c.cb);
    EXPECT_EQ(UColorSpace::RGBtoCr(c.r, c.g, c.b), c.cr);
  }
  // Going back is not an exact inverse. Red from (81, 90, 239) is about 1.164 * 65 + 1.596 * 111 =
  // 252.8, so 253. Luma below 16 or above 235 is clipped to black or white.
  const SConversionCase toRgb[] = {
      {0, 0, 0, 16, 128, 128},
      {255, 255, 255, 235, 128, 128},
      {0, 0, 0, 0, 128, 128},
      {255, 255, 255, 255, 128, 128},
      {253, 0, 0, 81, 90, 239},
  };
  for (const SConversionCase& c : toRgb) {
    SCOPED_TRACE(testing::Message() << c.y << "," << c.cb << "," << c.cr);
    EXPECT_EQ(UColorSpace::YCbCrtoR(c.y, c.cb, c.cr), c.r);
    EXPECT_EQ(UColorSpace::YCbCrtoG(c.y, c.cb, c.cr), c.g);
    EXPECT_EQ(UColorSpace::YCbCrtoB(c.y, c.cb, c.cr), c.b);
  }
  // A grey is stretched from 16..235 to 0..255, and values outside that range are clipped.
  EXPECT_EQ(UColorSpace::GreytoColor(16), 0);
  EXPECT_EQ(UColorSpace::GreytoColor(235), 255);
  EXPECT_EQ(UColorSpace::GreytoColor(0), 0);
  EXPECT_EQ(UColorSpace::GreytoColor(255), 255);
}

TEST(UColorSpaceTest, ClipsOverTheWholeTable)
{
  // The ends -384 and 639 span 1024 inputs; changing the range means checking that the
  // conversions' intermediates still fit.
  EXPECT_EQ(UColorSpace::Limit(-384), 0);
  EXPECT_EQ(UColorSpace::Limit(-1), 0);
  EXPECT_EQ(UColorSpace::Limit(0), 0);
  EXPECT_EQ(UColorSpace::Limit(200), 200);
  EXPECT_EQ(UColorSpace::Limit(256), 255);
  EXPECT_EQ(UColorSpace::Limit(639), 255);
  // The widest intermediate: blue from the most saturated chroma.
  EXPECT_EQ(UColorSpace::YCbCrtoB(255, 255, 128), 255);
  // The other extreme is about -18.6 - 258.2 = -277, well inside the lower end of -384.
  EXPECT_EQ(UColorSpace::YCbCrtoB(0, 0, 128), 0);
}

TEST(UColorSpaceTest, ConvertsFramesInPlaceAndPixelPairs)
{
  // Pixels are four bytes, and the fourth (77 and 88) must survive both in-place conversions.
  unsigned char pixels[8] = {255, 0, 0, 77, 255, 255, 255, 88};
  UColorSpace::RGBtoYCbCr(pixels, 2, 1);
  const unsigned char yuv[8] = {81, 90, 239, 77, 235, 128, 128, 88};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(pixels[i], yuv[i]) << i;
  UColorSpace::YCbCrtoRGB(pixels, 2, 1);
  // The red pixel's colour is not compared after the round trip because rounding changes it; white
  // returns exactly.
  EXPECT_EQ(pixels[3], 77);
  EXPECT_EQ(pixels[4], 255);
  EXPECT_EQ(pixels[7], 88);

  // Two luma samples share one chroma pair. With neutral chroma they must come out as black and
  // white, and the fourth bytes stay 99.
  unsigned char y[2] = {16, 235}, cb = 128, cr = 128;
  unsigned char rgb[8] = {1, 1, 1, 99, 1, 1, 1, 99};
  UColorSpace::YCbCrtoRGB2(y, &cb, &cr, rgb);
  const unsigned char pair[8] = {0, 0, 0, 99, 255, 255, 255, 99};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(rgb[i], pair[i]) << i;

  unsigned char red[3] = {255, 0, 0};
  // This overload writes three separate 16-bit values instead of converting in place.
  unsigned short wide[3];
  UColorSpace::RGBtoYCbCr(red, &wide[0], &wide[1], &wide[2]);
  EXPECT_EQ(wide[0], 81);
  EXPECT_EQ(wide[1], 90);
  EXPECT_EQ(wide[2], 239);
}

TEST(UColorSpaceTest, PacksAndUnpacksSixteenBitWords)
{
  // Unpacking shifts without filling the low bits, so a full 5-bit channel gives 31 * 8 = 248 and
  // the 6-bit green 63 * 4 = 252, never 255.
  EXPECT_EQ(UColorSpace::RGB555toR(0x7C00), 248);
  EXPECT_EQ(UColorSpace::RGB555toG(0x03E0), 248);
  EXPECT_EQ(UColorSpace::RGB555toB(0x001F), 248);
  EXPECT_EQ(UColorSpace::RGB565toR(0xF800), 248);
  EXPECT_EQ(UColorSpace::RGB565toG(0x07E0), 252);
  EXPECT_EQ(UColorSpace::RGB565toB(0x001F), 248);
  EXPECT_EQ(UColorSpace::MakeRgb565(255, 255, 255), 0xFFFF);
  EXPECT_EQ(UColorSpace::MakeRgb555(255, 255, 255), 0x7FFF);
  EXPECT_EQ(UColorSpace::MakeRgb565(248, 0, 0), 0xF800);
  EXPECT_EQ(UColorSpace::RGB555toY(0x7FFF), UColorSpace::RGBtoY(248, 248, 248));
  EXPECT_EQ(UColorSpace::RGB565toCr(0xF800), UColorSpace::RGBtoCr(248, 0, 0));
  // The arguments after the word are a mask and shift for each channel. The shifts are right by 7
  // and 2 for red and green and left by 3 for blue, so 0x001F becomes blue 248.
  EXPECT_EQ(UColorSpace::RGB16toCb(0x001F, 0x7C00, 7, 0x03E0, 2, 0x001F, 3), UColorSpace::RGBtoCb(0, 0, 248));
}

struct SLineCase {
  EColorFormat colour;
  unsigned long width;
  long bytes;
};

TEST(UColorSpaceTest, GivesLineAndImageSizes)
{
  // RGB24 rows are rounded up to four bytes: 5 pixels are 15 bytes, stored as 16. The 16-bit
  // formats are not rounded, so 3 pixels stay at 6 bytes, and colorIyuv counts as four bytes a
  // pixel.
  const SLineCase lines[] = {
      {colorRgb24, 1, 4},     {colorRgb24, 4, 12},   {colorRgb24, 5, 16},      {colorIyuv, 10, 40},
      {colorRgb555, 3, 6},    {colorYuy2, 3, 6},     {colorRgb32, 3, 12},
      // Rows of big photos need more than 16 bits.
      {colorRgb32, 10000, 40000}, {colorRgb24, 9999, 30000},
  };
  for (const SLineCase& c : lines)
    EXPECT_EQ(UColorSpace::GetLineSize(c.colour, c.width), c.bytes) << c.colour << " x " << c.width;

  // The first argument is bits per pixel. Padding applies to each row before multiplying, so 5 x 2
  // at 24 bits is 16 * 2 = 32, not 30.
  EXPECT_EQ(UColorSpace::GetImageSize(24, 5, 2), 32);
  EXPECT_EQ(UColorSpace::GetImageSize(32, 5, 2), 40);
  EXPECT_EQ(UColorSpace::GetImageSize(16, 3, 1), 6);
  EXPECT_EQ(UColorSpace::GetImageSize(32, 10000, 10000), 400000000);
}

} // namespace
