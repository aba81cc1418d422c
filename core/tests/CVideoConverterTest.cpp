/*
 * Checks the converter that picks a scaler for a pair of formats, sizes the buffers and converts
 * whole frames. Formats fall into three families, 16-bit RGB, other RGB and YUV, and the pair of
 * families decides the scaler class. The first Convert builds what it needs: one scaler, or two
 * with an intermediate bridge frame when the picture grows across families. A format change drops
 * the scalers, so the next Convert builds them again. Expected pixels come from coloured bars run
 * through the same colour formulas that UColorSpace offers.
 */
#include "CRgb16VideoScaler.h"
#include "CRgb16toRgbVideoScaler.h"
#include "CRgb16toYuvVideoScaler.h"
#include "CRgbVideoScaler.h"
#include "CRgbtoRgb16VideoScaler.h"
#include "CRgbtoYuvVideoScaler.h"
#include "CVideoConverter.h"
#include "CYuvVideoScaler.h"
#include "CYuvtoRgb16VideoScaler.h"
#include "CYuvtoRgbVideoScaler.h"
#include "UColorSpace.h"
#include "VideoFrameSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

using namespace video_test;

namespace {

struct SFactoryCase {
  EColorFormat in, out;
  const std::type_info* scaler;  // null: no scaler
};

TEST(CVideoConverterTest, BuildsTheScalerOfEachPairOfFamilies)
{
  // The first nine rows cover the nine pairs of families. The others must give null: a format with
  // no scaler on either side, or a value outside the enumeration.
  const SFactoryCase cases[] = {
      {colorRgb555, colorRgb565, &typeid(CRgb16VideoScaler)},
      {colorRgb32, colorRgb555, &typeid(CRgbtoRgb16VideoScaler)},
      {colorYuy2, colorRgb565, &typeid(CYuvtoRgb16VideoScaler)},
      {colorRgb565, colorRgb24, &typeid(CRgb16toRgbVideoScaler)},
      {colorRgba32, colorAbgr32, &typeid(CRgbVideoScaler)},
      {colorYv12, colorRgb32, &typeid(CYuvtoRgbVideoScaler)},
      {colorRgb555, colorAyuv, &typeid(CRgb16toYuvVideoScaler)},
      {colorArgb32, colorYvu9, &typeid(CRgbtoYuvVideoScaler)},
      {colorLuma, colorIyuv, &typeid(CYuvVideoScaler)},
      {colorNone, colorRgb32, nullptr},
      {color8Bit, colorRgb32, nullptr},
      {colorRgb32, colorY411, nullptr},
      {colorY211, colorYuy2, nullptr},
      {colorYuy2, colorIf09, nullptr},
      {EColorFormat(999), colorRgb32, nullptr},
  };
  for (const SFactoryCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in << " -> " << c.out);
    // The caller owns the scaler that BuildScaler returns, so it goes straight into a unique_ptr.
    std::unique_ptr<CVideoScaler> scaler(CVideoConverter::BuildScaler(c.in, c.out));
    if (!c.scaler) {
      EXPECT_EQ(scaler, nullptr);
      continue;
    }
    // Has to stop the test here, since typeid on a dereferenced null pointer throws.
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(typeid(*scaler), *c.scaler);
  }
}

TEST(CVideoConverterTest, SizesFramesOfEveryFormat)
{
  // Rows of 24-bit pixels are padded to a multiple of 4 bytes: 2 pixels take 6 bytes, padded to 8,
  // times 2 rows = 16. Rows of 16-bit pixels are not padded: 3 * 2 * 2 = 12.
  EXPECT_EQ(CVideoConverter::GetBufferSize(colorRgb24, 2, 2), 16u);
  EXPECT_EQ(CVideoConverter::GetBufferSize(colorRgb24, 3, 1), 12u);
  EXPECT_EQ(CVideoConverter::GetBufferSize(colorRgb555, 3, 2), 12u);
  EXPECT_EQ(CVideoConverter::GetBufferSize(colorUyvy, 4, 2), 16u);
  EXPECT_EQ(CVideoConverter::GetBufferSize(colorRgb32, 3, 2), 24u);
  EXPECT_EQ(CVideoConverter::GetBufferSize(colorAyuv, 3, 2), 24u);
  // The planar formats add their subsampled chroma to the luma: 640 * 480 * 3 / 2 = 460800 here,
  // and 8 * 8 * 9 / 8 = 72 for the next one.
  EXPECT_EQ(CVideoConverter::GetBufferSize(colorYv12, 640, 480), 460800u);
  EXPECT_EQ(CVideoConverter::GetBufferSize(colorYvu9, 8, 8), 72u);
  EXPECT_EQ(CVideoConverter::GetBufferSize(color8Bit, 3, 3), 9u);
  EXPECT_EQ(CVideoConverter::GetBufferSize(colorRgb32, 10000, 10000), 400000000u);

  CVideoConverter converter;
  converter.SetOutputFormat(colorYuy2, 640, 480);
  EXPECT_EQ(converter.GetOutputBufferSize(), 614400u);
  converter.SetOutputImageWidth(1024);
  // An image width alone changes nothing. The image size replaces the picture size once both its
  // sides are set: 1024 * 512 * 2 = 1048576.
  EXPECT_EQ(converter.GetOutputBufferSize(), 614400u);
  converter.SetOutputImageHeight(512);
  EXPECT_EQ(converter.GetOutputBufferSize(), 1048576u);
}

struct SBridgeCase {
  EColorFormat in;
  unsigned inW, inH;
  EColorFormat out;
  unsigned outW, outH;
  bool bridge;
  unsigned long bridgeBytes;
};

TEST(CVideoConverterTest, BridgesOnlyAFrameThatGrowsAcrossFamilies)
{
  // The bridge has the output format and the smaller of the two sizes in each direction. From 320
  // x 240 to 640 x 200 in YUY2 it is 320 x 200, so 320 * 200 * 2 = 128000 bytes. Growth in one
  // direction is enough to need it; shrinking, or staying within a family, is not.
  const SBridgeCase cases[] = {
      {colorRgb32, 320, 240, colorYuy2, 640, 480, true, 153600},
      {colorRgb32, 640, 480, colorYv12, 320, 240, false, 0},
      {colorRgb32, 320, 240, colorRgb24, 640, 480, false, 0},
      {colorYuy2, 320, 240, colorRgb32, 640, 480, true, 307200},
      {colorRgb32, 320, 240, colorYuy2, 640, 200, true, 128000},
      {colorYuy2, 320, 240, colorYv12, 640, 480, false, 0},
  };
  for (const SBridgeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in << " " << c.inW << "x" << c.inH << " -> " << c.out);
    CVideoConverter converter;
    converter.SetInputFormat(c.in, c.inW, c.inH);
    converter.SetOutputFormat(c.out, c.outW, c.outH);
    EColorFormat colour;
    unsigned int w = 0, h = 0;
    ASSERT_EQ(converter.NeedBridge(colour, w, h), c.bridge);
    // The colour is filled in even when no bridge is needed.
    EXPECT_EQ(colour, c.out);
    if (c.bridge) {
      EXPECT_EQ(CVideoConverter::GetBufferSize(colour, w, h), c.bridgeBytes);
    }
    Frame input(Bytes(c.in, c.inW, c.inH), 0);
    Frame output(converter.GetOutputBufferSize());
    // The second scaler is created during the conversion, so it can only be checked after this
    // call.
    converter.Convert(input.data(), output.data(), 0);
    EXPECT_EQ(converter.GetSecondScaler() != nullptr, c.bridge);
  }
}

// Four vertical bars, two pixels wide: red, green, blue, white.
const Sample kBars[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

Frame Bars(EColorFormat colour, unsigned h)
{
  Frame f(Bytes(colour, 8, h), 0);
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < 8; ++x)
      Put(f, colour, 8, h, x, y, kBars[x / 2]);
  return f;
}

// Builds the sample that Get should return. Luma and chroma come from separate bars because a
// subsampled pixel can keep its own luma while sharing the chroma of its neighbour.
Sample Expected(EColorFormat out, const Sample& lumaBar, const Sample& chromaBar)
{
  // A 565 sample carries the whole packed word in its first component, so it cannot be returned as
  // three channels like the other RGB formats.
  if (out == colorRgb565)
    return {UColorSpace::MakeRgb565(lumaBar[0], lumaBar[1], lumaBar[2]), 0, 0};
  if (IsRgbColor(out))
    return lumaBar;
  return {UColorSpace::RGBtoY(lumaBar[0], lumaBar[1], lumaBar[2]),
          UColorSpace::RGBtoCb(chromaBar[0], chromaBar[1], chromaBar[2]),
          UColorSpace::RGBtoCr(chromaBar[0], chromaBar[1], chromaBar[2])};
}

// Every output pixel shows the bar its nearest input pixel belongs to; the subsampled
// layouts take a pair's chroma from its first pixel.
TEST(CVideoConverterTest, ConvertsWholeFramesPixelByPixel)
{
  const EColorFormat outputs[] = {colorRgb32, colorRgb24, colorRgb565, colorAyuv, colorYuy2, colorYv12};
  for (EColorFormat out : outputs)
    for (unsigned w : {4u, 16u}) {
      SCOPED_TRACE(testing::Message() << out << " at width " << w);
      Frame input = Bars(colorRgb32, 4);
      CVideoConverter converter;
      converter.SetInputFormat(colorRgb32, 8, 4);
      converter.SetOutputFormat(out, w, 8);
      Frame output(converter.GetOutputBufferSize(), 0xEE);
      converter.Convert(input.data(), output.data(), 0);
      bool subsampled = out == colorYuy2 || out == colorYv12;
      for (unsigned y = 0; y < 8; ++y)
        for (unsigned x = 0; x < w; ++x) {
          // Clearing the lowest bit gives the first pixel of the pair. At width 4, pixel 1 has
          // luma from input column 2, the green bar, but chroma from column 0, the red one. The
          // rows of the input are alike, so vertical subsampling needs no handling.
          unsigned chromaX = subsampled ? x & ~1u : x;
          Sample expected = Expected(out, kBars[x * 8 / w / 2], kBars[chromaX * 8 / w / 2]);
          ASSERT_EQ(Get(output, out, w, 8, x, y), expected) << x << "," << y;
        }
    }
}

TEST(CVideoConverterTest, TurnsEachFrameByItsOwnRowOrder)
{
  Frame topDown(Bytes(colorRgb32, 2, 3));
  Frame bottomUp(topDown.size());
  // Both frames show the same picture; the second one stores its rows in reverse order.
  for (unsigned y = 0; y < 3; ++y)
    for (unsigned x = 0; x < 2; ++x) {
      Put(topDown, colorRgb32, 2, 3, x, y, {int(40 * y), 1, 2});
      Put(bottomUp, colorRgb32, 2, 3, x, 2 - y, {int(40 * y), 1, 2});
    }
  CVideoConverter converter;
  converter.SetInputFormat(colorRgb32, 2, 3);
  converter.SetOutputFormat(colorRgb32, 4, 3);
  // One converter serves the three frames, so the row order has to take effect in both directions
  // without a new format being set.
  for (bool inputTopDown : {true, false, true}) {
    SCOPED_TRACE(inputTopDown);
    converter.SetInputTopDown(inputTopDown);
    Frame output(converter.GetOutputBufferSize(), 0);
    converter.Convert(inputTopDown ? topDown.data() : bottomUp.data(), output.data(), 0);
    for (unsigned y = 0; y < 3; ++y)
      EXPECT_EQ(Get(output, colorRgb32, 4, 3, 3, y)[0], int(40 * y)) << "row " << y;
  }
}

TEST(CVideoConverterTest, LeavesTheOutputOfUnconvertibleFormatsAlone)
{
  for (EColorFormat in : {colorNone, color8Bit, colorY411}) {
    CVideoConverter converter;
    converter.SetInputFormat(in, 64, 64);
    converter.SetOutputFormat(colorRgb32, 32, 32);
    Frame input(Bytes(in, 64, 64), 5);
    Frame output(converter.GetOutputBufferSize(), 0xEE);
    converter.Convert(input.data(), output.data(), 0);
    // Convert has no way to report that it found no scaler; the sign is that the filler bytes are
    // still there.
    EXPECT_EQ(std::count(output.begin(), output.end(), 0xEE), long(output.size())) << in;
  }
}

TEST(CVideoConverterTest, CopiesSettingsButNotScalers)
{
  CVideoConverter converter;
  converter.SetInputFormat(colorRgb32, 8, 4);
  converter.SetOutputFormat(colorYuy2, 4, 2);
  converter.SetOutputTopDown(false);
  Frame input = Bars(colorRgb32, 4);
  Frame output(converter.GetOutputBufferSize());
  converter.Convert(input.data(), output.data(), 0);

  CVideoConverter copy(converter);
  // The copy starts without scalers even though the source has converted already; its first
  // Convert builds its own, which the pointer comparison below confirms.
  EXPECT_EQ(copy.GetFirstScaler(), nullptr);
  EXPECT_EQ(copy.GetOutputColor(), colorYuy2);
  EXPECT_FALSE(copy.GetOutputTopDown());
  Frame copied(output.size());
  copy.Convert(input.data(), copied.data(), 0);
  EXPECT_NE(copy.GetFirstScaler(), converter.GetFirstScaler());
  EXPECT_EQ(copied, output);
}

TEST(CVideoConverterTest, RebuildsItsScalersAfterAFormatChange)
{
  CVideoConverter converter;
  converter.SetInputFormat(colorRgb32, 8, 4);
  converter.SetOutputFormat(colorRgb32, 8, 4);
  Frame input = Bars(colorRgb32, 4);
  Frame rgb(converter.GetOutputBufferSize());
  converter.Convert(input.data(), rgb.data(), 0);
  converter.SetOutputColor(colorYuy2);
  // Setting the new colour drops the old scaler at once, before the next Convert.
  EXPECT_EQ(converter.GetFirstScaler(), nullptr);
  // The buffer is sized again after the change, as YUY2 needs 2 bytes a pixel where RGB32 needs 4.
  Frame yuy2(converter.GetOutputBufferSize(), 0);
  converter.Convert(input.data(), yuy2.data(), 0);
  EXPECT_EQ(typeid(*converter.GetFirstScaler()), typeid(CRgbtoYuvVideoScaler));
  // Column 7 lies in the white bar, which has luma 235 and neutral chroma 128.
  EXPECT_EQ(Get(yuy2, colorYuy2, 8, 4, 7, 3), Sample({235, 128, 128}));
}

} // namespace
