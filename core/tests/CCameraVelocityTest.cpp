#include "CCameraVelocity.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

CCameraVelocity FullFrameCamera(unsigned w, unsigned h)
{
  CCameraVelocity camera;
  camera.SetOriginalWidth(w);
  camera.SetOriginalHeight(h);
  return camera;
}

TEST(CCameraVelocityTest, MovesAnEdgeByAThirtySecondOfTheDistanceAtFirst)
{
  CCameraVelocity camera;
  EXPECT_EQ(camera.MoveX1(320), 10);
  // The velocity carries on, less an eighth of itself times four: 10 + (310 - 80) / 32.
  camera.SetLeft(10);
  EXPECT_EQ(camera.MoveX1(320), 27);
  CCameraVelocity back;
  back.SetLeft(320);
  EXPECT_EQ(back.MoveX1(0), 310);
}

TEST(CCameraVelocityTest, GlidesTowardsTheTargetAndSettlesThere)
{
  CCameraVelocity camera = FullFrameCamera(640, 480);
  int x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (int i = 0; i < 200; ++i) {
    x1 = 100, x2 = 400, y1 = 50, y2 = 300;
    camera.ZoomTo(x1, x2, y1, y2);
  }
  // The shift rounds down: an edge comes to rest at most 31 pixels before its target.
  for (auto [edge, target] : {std::pair{x1, 100}, {x2, 400}, {y1, 50}, {y2, 300}}) {
    EXPECT_LE(edge, target);
    EXPECT_GT(edge, target - 32);
  }
  EXPECT_EQ(int(camera.GetLeft()), x1);
  EXPECT_EQ(camera.GetRight(), x2);
  EXPECT_EQ(camera.GetBottom(), y2);
}

// Each edge stays in its own half of the frame.
TEST(CCameraVelocityTest, KeepsEachEdgeInItsHalf)
{
  CCameraVelocity camera = FullFrameCamera(640, 480);
  for (int i = 0; i < 200; ++i) {
    int x1 = 600, x2 = 10, y1 = -50, y2 = 900;
    camera.ZoomTo(x1, x2, y1, y2);
    ASSERT_GE(x1, 0);
    ASSERT_LE(x1, 319);
    ASSERT_GE(x2, 320);
    ASSERT_LE(x2, 639);
    ASSERT_GE(y1, 0);
    ASSERT_LE(y2, 479);
  }
  EXPECT_EQ(camera.GetLeft(), 319u);
  EXPECT_EQ(camera.GetRight(), 320);
  EXPECT_EQ(camera.GetTop(), 0u);
  EXPECT_EQ(camera.GetBottom(), 479);
}

} // namespace
