#include "CMotionDetector.h"
#include "CMotionVideoConverter.h"
#include "CRgbVideoScaler.h"
#include "CRgbtoYuvVideoScaler.h"
#include "VideoFrameSupport.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace video_test;

namespace {

// A grey scene with a white square of the given side at (x, y).
Frame Scene(unsigned w, unsigned h, unsigned x, unsigned y, unsigned side)
{
  Frame f = Uniform(colorRgb32, w, h, {90, 90, 90});
  for (unsigned j = y; j < y + side; ++j)
    for (unsigned i = x; i < x + side; ++i)
      Put(f, colorRgb32, w, h, i, j, {255, 255, 255});
  return f;
}

TEST(CMotionDetectorTest, BoxesWhatChangedSinceTheLastFrame)
{
  const unsigned kW = 160, kH = 120;
  CMotionDetector detector;
  Frame first = Scene(kW, kH, 40, 40, 16), second = Scene(kW, kH, 60, 50, 16);
  SetInput(detector, colorRgb32, kW, kH, first.data());
  detector.Scale();
  EXPECT_EQ(detector.GetLastMotion(), 0u);

  detector.SetInputData(second.data());
  detector.Scale();
  EXPECT_EQ(detector.GetLastMotion(), 1u);
  unsigned x, y, w, h;
  detector.GetMotionRect(x, y, w, h);
  // Both places of the square, at half resolution.
  EXPECT_LE(x, 40u);
  EXPECT_LE(y, 40u);
  EXPECT_GE(x + w, 74u);
  EXPECT_GE(y + h, 64u);
  EXPECT_GE(x, 36u);
  EXPECT_LE(x + w, 78u);

  detector.Scale();
  EXPECT_EQ(detector.GetLastMotion(), 2u);
  detector.Scale();
  EXPECT_EQ(detector.GetLastMotion(), 3u);

  // Below the sensitivity nothing moves.
  Frame faint = Uniform(colorRgb32, kW, kH, {90, 130, 90});
  detector.SetInputData(faint.data());
  detector.Scale();
  EXPECT_EQ(detector.GetLastMotion(), 1u);
  Frame fainter = Uniform(colorRgb32, kW, kH, {90, 100, 90});
  detector.SetInputData(fainter.data());
  detector.Scale();
  EXPECT_EQ(detector.GetLastMotion(), 2u);
}

// A square of 200 pixels in a 640 x 480 scene: the camera's edges come to rest up to 31
// pixels before their targets, which a region of this size absorbs.
struct SConverterFixture : testing::Test {
  static const unsigned kW = 640, kH = 480, kSide = 200;

  SConverterFixture()
  {
    converter.SetInputFormat(colorRgb32, kW, kH);
    converter.SetOutputFormat(colorRgb32, kW, kH);
    output.resize(converter.GetOutputBufferSize());
  }
  void Feed(unsigned x, unsigned y, double time)
  {
    Frame frame = Scene(kW, kH, x, y, kSide);
    converter.Convert(frame.data(), output.data(), time);
  }
  CVideoScaler& Scaler() { return *converter.GetFirstScaler(); }

  CMotionVideoConverter converter;
  Frame output;
};

TEST_F(SConverterFixture, FollowsAMovingSquareAndForgetsOldMotion)
{
  double t = 0;
  for (unsigned step = 0; step < 60; ++step, t += 0.04)
    Feed(300 + 8 * (step % 4), 200, t);
  ASSERT_GT(converter.GetMotionRecordCount(), 0);
  // The camera closed in on the square and keeps it in view.
  EXPECT_LT(Scaler().GetInputWidth(), kW * 3 / 4);
  EXPECT_LE(Scaler().GetInputX(), 300u);
  EXPECT_GE(Scaler().GetInputX() + Scaler().GetInputWidth(), 300u + 24 + kSide);
  EXPECT_LE(Scaler().GetInputY(), 200u);
  EXPECT_GE(Scaler().GetInputY() + Scaler().GetInputHeight(), 200u + kSide);
  // The picture shows the square large: most of the output is white.
  long white = 0;
  for (unsigned y = 0; y < kH; ++y)
    for (unsigned x = 0; x < kW; ++x)
      white += Get(output, colorRgb32, kW, kH, x, y) == Sample({255, 255, 255});
  EXPECT_GT(white, long(kW * kH / 3));

  // A still scene: the records expire after the motion duration, the view stays.
  unsigned x = Scaler().GetInputX(), w = Scaler().GetInputWidth();
  Feed(324, 200, t + 0.5);
  Feed(324, 200, t + 1.2);
  EXPECT_EQ(converter.GetMotionRecordCount(), 0);
  Feed(324, 200, t + 1.3);
  EXPECT_EQ(Scaler().GetInputX(), x);
  EXPECT_EQ(Scaler().GetInputWidth(), w);
}

TEST_F(SConverterFixture, KeepsItsDurationAboveTheFloor)
{
  EXPECT_EQ(converter.GetMotionDuration(), 1.0);
  converter.SetMotionDuration(0.05);
  EXPECT_EQ(converter.GetMotionDuration(), 1.0);
  converter.SetMotionDuration(0.5);
  EXPECT_EQ(converter.GetMotionDuration(), 0.5);
  EXPECT_EQ(converter.GetSensitivity(), 5);
  unsigned w = 0, h = 0;
  EXPECT_FALSE(converter.NeedBridge(w, h));
}

// A new format after the first frames builds scalers of the new kind; the old one would
// write 32-bit pixels into a 16-bit frame.
TEST_F(SConverterFixture, RebuildsItsScalersAfterAFormatChange)
{
  for (unsigned step = 0; step < 10; ++step)
    Feed(40 + 3 * step, 40, step * 0.04);
  ASSERT_GT(converter.GetMotionRecordCount(), 0);
  EXPECT_EQ(typeid(Scaler()), typeid(CRgbVideoScaler));
  converter.SetOutputColor(colorYuy2);
  EXPECT_EQ(converter.GetMotionRecordCount(), 0);
  output.assign(converter.GetOutputBufferSize(), 0);
  for (unsigned step = 0; step < 10; ++step)
    Feed(70 - 3 * step, 50, 1 + step * 0.04);
  EXPECT_EQ(typeid(Scaler()), typeid(CRgbtoYuvVideoScaler));
  EXPECT_EQ(output.size(), size_t(kW) * kH * 2);
}

TEST_F(SConverterFixture, CopiesItsRecords)
{
  for (unsigned step = 0; step < 5; ++step)
    Feed(40 + 3 * step, 40, step * 0.04);
  ASSERT_GT(converter.GetMotionRecordCount(), 0);
  CMotionVideoConverter copy(converter);
  EXPECT_EQ(copy.GetMotionRecordCount(), converter.GetMotionRecordCount());
  copy = CMotionVideoConverter();
  EXPECT_EQ(copy.GetMotionRecordCount(), 0);
}

} // namespace
