/*
 * Checks effects that work on the luma of a frame in place, a sepia effect that instead sets up a
 * scaler, a noise filter, and a bitmap that owns its buffer. The in-place effects take a frame
 * through SetInput and change it on Apply or Process. Small frames with known values make the
 * result of a single pixel easy to work out.
 */
#include "CBitmapImage.h"
#include "CNoiceReducer.h"
#include "CRgbtoYuvVideoScaler.h"
#include "CVideoEffect.h"
#include "VideoFrameSupport.h"

#include <gtest/gtest.h>

using namespace video_test;

namespace {

struct SReliefCase {
  int luma, neighbour, result;
};

TEST(CVideoEffectTest, SculptsByTheRightNeighbour)
{
  // The result depends on luma minus right neighbour: 20 gives dark 16, values from 16 down to -10
  // give the middle grey 192, and -16 or less gives bright 239. The limits are not symmetric, as
  // 16 still counts as flat and -16 does not.
  const SReliefCase sculpture[] = {{100, 80, 16}, {100, 110, 192}, {100, 130, 239}, {100, 84, 192}, {100, 116, 239}};
  for (const SReliefCase& c : sculpture) {
    unsigned char row[2] = {static_cast<unsigned char>(c.luma), static_cast<unsigned char>(c.neighbour)};
    CSculptureVideoEffect effect;
    SetInput(effect, colorLuma, 2, 1, row);
    effect.Apply();
    EXPECT_EQ(row[0], c.result) << c.luma << " next to " << c.neighbour;
    EXPECT_EQ(row[1], c.neighbour);
  }
  // The outline ignores the sign: a step of 20 either way gives dark 16, and equal pixels give
  // 239.
  const SReliefCase outline[] = {{100, 80, 16}, {100, 100, 239}, {100, 120, 16}};
  for (const SReliefCase& c : outline) {
    unsigned char row[2] = {static_cast<unsigned char>(c.luma), static_cast<unsigned char>(c.neighbour)};
    COutlineVideoEffect effect;
    SetInput(effect, colorLuma, 2, 1, row);
    effect.Apply();
    EXPECT_EQ(row[0], c.result) << "outline " << c.luma << " next to " << c.neighbour;
  }
}

TEST(CVideoEffectTest, SculptsOnlyTheLumaOfPackedFrames)
{
  Frame frame = Uniform(colorYuy2, 4, 1, {100, 60, 70});
  Put(frame, colorYuy2, 4, 1, 1, 0, {80, 60, 70});
  CSculptureVideoEffect effect;
  SetInput(effect, colorYuy2, 4, 1, frame.data());
  effect.Apply();
  EXPECT_EQ(Get(frame, colorYuy2, 4, 1, 0, 0), Sample({16, 60, 70}));
  EXPECT_EQ(Get(frame, colorYuy2, 4, 1, 1, 0), Sample({239, 60, 70}));
  // The last pixel of a row has no right neighbour and keeps its value.
  EXPECT_EQ(Get(frame, colorYuy2, 4, 1, 3, 0), Sample({100, 60, 70}));

  // A new sensitivity takes effect at the next Apply.
  Frame again = Uniform(colorYuy2, 4, 1, {100, 60, 70});
  Put(again, colorYuy2, 4, 1, 1, 0, {80, 60, 70});
  effect.SetInputData(again.data());
  effect.SetSensitivity(30);
  effect.Apply();
  // The same step of 20 is now below the sensitivity, so it counts as flat.
  EXPECT_EQ(Get(again, colorYuy2, 4, 1, 0, 0)[0], 192);

  // RGB frames carry no luma to work on.
  Frame rgb = Uniform(colorRgb555, 4, 2, {0x1234, 0, 0});
  Frame unchanged = rgb;
  CSculptureVideoEffect onRgb;
  SetInput(onRgb, colorRgb555, 4, 2, rgb.data());
  onRgb.Apply();
  EXPECT_EQ(rgb, unchanged);
}

TEST(CVideoEffectTest, TonesAGreyScalingInSepia)
{
  Frame input = Uniform(colorRgb32, 4, 2, {255, 0, 0});
  CRgbtoYuvVideoScaler scaler;
  scaler.SetColor(false);
  CSepiaVideoEffect sepia;
  // Must come before the scaling: the effect changes the scaler's settings, not the finished
  // frame.
  sepia.SetupVideoScaler(&scaler);
  Frame output = Scale(scaler, colorRgb32, 4, 2, input, colorYuy2, 4, 2);
  EXPECT_EQ(Get(output, colorYuy2, 4, 2, 3, 1), Sample({81, 115, 151}));
}

struct SNoiseCase {
  int centre, around, result;
};

TEST(CVideoEffectTest, ReducesImpulseNoise)
{
  // The centre is replaced when it is more than 16 away from its surroundings: 117 against 100
  // becomes 100, while 116 stays.
  const SNoiseCase cases[] = {{200, 100, 100}, {110, 100, 110}, {20, 100, 100}, {117, 100, 100}, {116, 100, 116}};
  for (const SNoiseCase& c : cases) {
    SCOPED_TRACE(c.centre);
    Frame frame(9, static_cast<unsigned char>(c.around));
    // Index 4 is the middle of the 3 x 3 frame, its only pixel that is not on the border.
    frame[4] = static_cast<unsigned char>(c.centre);
    frame[0] = 250;  // the border is never changed
    CNoiceReducer reducer;
    SetInput(reducer, colorLuma, 3, 3, frame.data());
    reducer.Process();
    EXPECT_EQ(frame[4], c.result);
    EXPECT_EQ(frame[0], 250);
  }
}

TEST(CVideoEffectTest, OwnsABitmapBuffer)
{
  // A row of 5 pixels takes 15 bytes, padded to 16. The negative height keeps its sign but counts
  // as 2 rows, so the buffer has 32 bytes.
  CBitmapImage image(colorRgb24, 5, -2, 0);
  EXPECT_EQ(image.GetBufferSize(), 32u);
  EXPECT_EQ(image.GetInputLineSize(), 16);
  EXPECT_EQ(image.GetHeight(), -2);
  image.GetBuffer()[31] = 9;
  CBitmapImage copy(image);
  EXPECT_NE(copy.GetBuffer(), image.GetBuffer());
  EXPECT_EQ(copy.GetBuffer()[31], 9);
  // The last argument, if not zero, sets the row length in pixels: 8 * 4 * 3 = 96.
  EXPECT_EQ(CBitmapImage(colorRgb32, 5, 3, 8).GetBufferSize(), 96u);
}

} // namespace
