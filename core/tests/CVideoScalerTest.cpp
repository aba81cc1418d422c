/*
 * Checks what the scalers share whatever their formats: painting black around the output
 * rectangle, clamping that rectangle to the frame, flipping the input and rebuilding the sampling
 * maps after a change. A scaler gets its input, its output and then any smaller rectangle before
 * Scale runs. It keeps state between calls, so a border already painted is not painted again until
 * the output buffer changes. Red and Black give the expected samples for a layout, and a
 * parameterized test runs the border check over the list of layouts.
 */
#include "CRgbVideoScaler.h"
#include "CRgbtoRgb16VideoScaler.h"
#include "CRgbtoYuvVideoScaler.h"
#include "CYuvVideoScaler.h"
#include "VideoFrameSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace video_test;

namespace {

// The 16-bit test comes first so that those formats get their own scaler and not the general RGB
// one.
std::unique_ptr<CVideoScaler> ScalerFromRgb(EColorFormat out)
{
  if (IsRgb16Color(out))
    return std::make_unique<CRgbtoRgb16VideoScaler>();
  if (IsRgbColor(out))
    return std::make_unique<CRgbVideoScaler>();
  return std::make_unique<CRgbtoYuvVideoScaler>();
}

// The 16-bit formats return the packed word, with the five red bits at the top: 0x7C00 for 555 and
// 0xF800 for 565. A luma-only frame has no chroma, so neutral 128 is expected there.
Sample Red(EColorFormat colour)
{
  if (colour == colorRgb555)
    return {0x7C00, 0, 0};
  if (colour == colorRgb565)
    return {0xF800, 0, 0};
  if (IsRgbColor(colour))
    return {255, 0, 0};
  return {81, colour == colorLuma ? 128 : 90, colour == colorLuma ? 128 : 239};
}

Sample Black(EColorFormat colour)
{
  return IsRgbColor(colour) ? Sample{0, 0, 0} : Sample{16, 128, 128};
}

struct SBorderCase {
  EColorFormat colour;
  unsigned x, y, width, height;
};

// GoogleTest calls this overload to print a parameter, which gives a readable text instead of a
// dump of the struct's bytes.
void PrintTo(const SBorderCase& test, std::ostream* out)
{
  *out << "Format" << static_cast<int>(test.colour) << "Left" << test.x;
}

class CVideoScalerBorderTest : public testing::TestWithParam<SBorderCase> {};

// A red picture in the output rectangle of a 640 x 480 frame, black everywhere else.
TEST_P(CVideoScalerBorderTest, PaintsTheBarsAroundTheRectangle)
{
  const SBorderCase& c = GetParam();
  Frame input = Uniform(colorRgb32, 2, 2, {255, 0, 0});
  std::unique_ptr<CVideoScaler> scaler = ScalerFromRgb(c.colour);
  // The filler 0xEE is neither red nor black, so a pixel that was never painted is caught.
  Frame output(Bytes(c.colour, 640, 480), 0xEE);
  SetInput(*scaler, colorRgb32, 2, 2, input.data());
  SetOutput(*scaler, c.colour, 640, 480, output.data());
  scaler->SetOutputX(c.x);
  scaler->SetOutputY(c.y);
  scaler->SetOutputWidth(c.width);
  scaler->SetOutputHeight(c.height);
  scaler->Scale();

  int wrong = 0;
  for (unsigned y = 0; y < 480; ++y)
    for (unsigned x = 0; x < 640; ++x) {
      bool inside = x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + c.height;
      Sample expected = inside ? Red(c.colour) : Black(c.colour);
      // The counter goes up for each wrong pixel, but only the first five are reported; a broken
      // scaler could otherwise print up to 307200 failures.
      if (Get(output, c.colour, 640, 480, x, y) != expected && wrong++ < 5)
        ADD_FAILURE() << "pixel " << x << "," << y << (inside ? " inside" : " outside");
    }
  EXPECT_EQ(wrong, 0);
  if (c.colour == colorAyuv) {
    // Black is 16, 128, 128, so a zero here belongs to the fourth byte of the pixel, which Get
    // does not return.
    EXPECT_EQ(output[0], 0);
  }
}

const EColorFormat kLayouts[] = {colorRgb555, colorRgb565, colorRgb24, colorRgba32, colorAbgr32,
                                 colorArgb32, colorRgb32,  colorAyuv,  colorUyvy,   colorYuy2,
                                 colorYvyu,   colorIyuv,   colorYv12,  colorYvu9,   colorLuma};

std::vector<SBorderCase> BorderCases()
{
  std::vector<SBorderCase> cases;
  for (EColorFormat colour : kLayouts) {
    // This rectangle spans the full width and leaves bars of 60 rows above and below; the next one
    // also leaves 80 columns on each side.
    cases.push_back({colour, 0, 60, 640, 360});
    cases.push_back({colour, 80, 60, 480, 360});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, CVideoScalerBorderTest, testing::ValuesIn(BorderCases()));

// A scaler that only paints its border, to check the border alone.
class CBorderOnlyScaler : public CVideoScaler {
protected:
  void InitializeOutputOffset() override { SetYuvOutputOffsets(); }
  // The maps can stay unbuilt because ColorScaleSelf below reads none.
  void InitializeXMaps() override {}
  void InitializeYMaps() override {}
  void ColorScaleSelf() override {}
};

TEST(CVideoScalerTest, ClampsTheBorderToTheFrame)
{
  for (EColorFormat colour : kLayouts) {
    SCOPED_TRACE(colour);
    CBorderOnlyScaler scaler;
    unsigned char input = 0;
    const size_t frame = Bytes(colour, 64, 48);
    // The 64 extra bytes act as a guard zone that shows writes past the end of the frame.
    Frame output(frame + 64, 0xEE);
    SetInput(scaler, colorRgb32, 1, 1, &input);
    SetOutput(scaler, colour, 64, 48, output.data());
    // The rectangle would reach column 140 and row 130 of a 64 x 48 frame.
    scaler.SetOutputX(40);
    scaler.SetOutputY(30);
    scaler.SetOutputWidth(100);
    scaler.SetOutputHeight(100);
    scaler.Scale();
    for (size_t i = frame; i < output.size(); ++i)
      ASSERT_EQ(output[i], 0xEE) << "byte " << i - frame << " past the frame";
    EXPECT_EQ(Get(output, colour, 64, 48, 0, 0), Black(colour));
  }
}

TEST(CVideoScalerTest, KeepsPackedGroupsAligned)
{
  CRgbtoYuvVideoScaler scaler;
  scaler.SetOutputX(5);
  // The odd position is rounded down as soon as it is set, before an output colour is known.
  EXPECT_EQ(scaler.GetOutputX(), 4u);
  scaler.SetOutputColor(colorYuy2);
  EXPECT_EQ(scaler.GetOutputX(), 4u);
}

TEST(CVideoScalerTest, PaintsTheBorderOncePerOutputBuffer)
{
  Frame input = Uniform(colorRgb32, 2, 2, {255, 0, 0});
  CRgbVideoScaler scaler;
  Frame first(Bytes(colorRgb32, 4, 4), 0xEE);
  SetInput(scaler, colorRgb32, 2, 2, input.data());
  SetOutput(scaler, colorRgb32, 4, 4, first.data());
  scaler.SetOutputY(1);
  scaler.SetOutputHeight(2);
  scaler.Scale();
  EXPECT_EQ(Get(first, colorRgb32, 4, 4, 0, 0), Black(colorRgb32));
  // Marks a border pixel. The mark survives the next Scale only if the border is left alone.
  first[0] = 99;
  scaler.Scale();
  EXPECT_EQ(first[0], 99);

  Frame second(first.size(), 0xEE);
  // A new buffer address makes the border due again, since the new buffer has never had one.
  scaler.SetOutputData(second.data());
  scaler.Scale();
  EXPECT_EQ(Get(second, colorRgb32, 4, 4, 0, 3), Black(colorRgb32));
  EXPECT_EQ(Get(second, colorRgb32, 4, 4, 0, 1), Sample({255, 0, 0}));
}

// Rows of distinct colours: row r of the buffer holds luma or red 10 x (r + 1).
Frame Rows(EColorFormat colour, unsigned w, unsigned h)
{
  Frame f(Bytes(colour, w, h), 0);
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < w; ++x)
      Put(f, colour, w, h, x, y, {int(10 * (y + 1)), 128, 128});
  return f;
}

TEST(CVideoScalerTest, ReadsAFlippedInputFromItsLastRow)
{
  for (EColorFormat colour : {colorRgb32, colorYv12, colorYuy2}) {
    SCOPED_TRACE(colour);
    Frame input = Rows(colour, 2, 4);
    std::unique_ptr<CVideoScaler> scaler;
    if (IsRgbColor(colour))
      scaler = std::make_unique<CRgbVideoScaler>();
    else
      scaler = std::make_unique<CYuvVideoScaler>();
    scaler->SetFlip(true);
    Frame output = Scale(*scaler, colour, 2, 4, input, colour, 2, 4);
    // Output row 0 shows the last row of the buffer, 10 * 4 = 40.
    for (unsigned y = 0; y < 4; ++y)
      EXPECT_EQ(Get(output, colour, 2, 4, 0, y)[0], int(10 * (4 - y))) << "row " << y;
  }
}

TEST(CVideoScalerTest, RebuildsItsMapsAfterAChange)
{
  Frame input = Rows(colorRgb32, 4, 4);
  CRgbVideoScaler scaler;
  Frame output = Scale(scaler, colorRgb32, 4, 4, input, colorRgb32, 2, 2);
  // Output row 1 samples input row 1 * 4 / 2 = 2, which holds 30. With the input height cut to 2
  // below, it samples row 1, which holds 20.
  EXPECT_EQ(Get(output, colorRgb32, 2, 2, 0, 1)[0], 30);
  scaler.SetInputHeight(2);
  scaler.Scale();
  EXPECT_EQ(Get(output, colorRgb32, 2, 2, 0, 1)[0], 20);
}

// Photos wider than 8192 pixels have rows beyond 32767 bytes.
TEST(CVideoScalerTest, ScalesVeryWidePhotos)
{
  for (bool flip : {false, true}) {
    SCOPED_TRACE(flip);
    Frame input(Bytes(colorRgb32, 9504, 16), 0);
    // A row takes 9504 * 4 = 38016 bytes, and the marked column 9489 starts at byte 37956, beyond
    // the range of a signed 16-bit offset.
    for (unsigned y = 0; y < 16; ++y)
      Put(input, colorRgb32, 9504, 16, 9504 - 15, y, {int(y), 7, 9});
    CRgbVideoScaler scaler;
    scaler.SetFlip(flip);
    Frame output = Scale(scaler, colorRgb32, 9504, 16, input, colorRgb32, 640, 480);
    // Output column 639 samples input column 639 x 9504 / 640 = 9489; row 479 samples row 15.
    Sample last = Get(output, colorRgb32, 640, 480, 639, 479);
    // With the flip, the last output row reads row 0 of the buffer, so the expected first value is
    // 0 instead of 15.
    EXPECT_EQ(last, Sample({flip ? 0 : 15, 7, 9}));
  }
}

} // namespace
