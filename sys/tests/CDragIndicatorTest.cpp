/*
 * Checks a rectangle outline drawn on the screen by inverting pixels, so that inverting once more
 * removes it. The first Drag only sets an anchor and later ones stretch the rectangle from it,
 * while Move sets both corners at once. The fixture puts a window of a known colour under the
 * outline and reads the pixels back over its own X connection.
 */
#include "CDragIndicator.h"
#include "../../platform/win/tests/XvfbServer.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

void ExpectRect(const RECT& rect, LONG left, LONG top, LONG right, LONG bottom)
{
  EXPECT_EQ(rect.left, left);
  EXPECT_EQ(rect.top, top);
  EXPECT_EQ(rect.right, right);
  EXPECT_EQ(rect.bottom, bottom);
}

// Each test runs in a process of its own under ctest; a whole run has a display by now.
TEST(CDragIndicatorWithoutDisplay, KeepsItsCornersAndDrawsNothing)
{
  if (XvfbServer::SharedStarted())
    GTEST_SKIP() << "the program already gave the layer a display; run this test alone";
  // This must come before the indicator is used, as a display already opened would stay open.
  unsetenv("DISPLAY");
  CDragIndicator indicator(nullptr);
  RECT rect{};
  EXPECT_FALSE(indicator.GetDrawRect(rect));
  indicator.Drag(100, 100);
  EXPECT_FALSE(indicator.IsDrawn());
  indicator.Drag(50, 80);
  ASSERT_TRUE(indicator.GetDrawRect(rect));
  // The drag went up and to the left, from (100, 100) to (50, 80), yet the rectangle comes back
  // with its sides in order.
  ExpectRect(rect, 50, 80, 100, 100);
  EXPECT_FALSE(indicator.IsDrawn());
  indicator.Undraw();
}

constexpr unsigned long kColour = 0x336699;

class CDragIndicatorTest : public testing::Test {
protected:
  void SetUp() override
  {
    if (XvfbServer::Shared().Name().empty())
      GTEST_SKIP() << "Xvfb could not start";
    // The window covers every point the tests read, so an untouched pixel has kColour.
    mScreenWindow = std::make_unique<XColourWindow>(XvfbServer::Shared().Name(), 0, 0, 400, 300, kColour);
    mClient = mScreenWindow->Client();
    ASSERT_NE(mClient, nullptr);
    mWindow = mScreenWindow->Id();
  }

  void TearDown() override
  {
    mScreenWindow.reset();
  }

  unsigned long PixelAt(int x, int y)
  {
    // Reading the root window gives what the screen shows there, including anything drawn over the
    // window. The mask keeps the 24 colour bits.
    XImage* image = XGetImage(mClient, DefaultRootWindow(mClient), x, y, 1, 1, AllPlanes, ZPixmap);
    unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
  }

  std::unique_ptr<XColourWindow> mScreenWindow;
  Display* mClient = nullptr;
  Window mWindow = 0;
};

TEST_F(CDragIndicatorTest, DragInvertsTheRectangleOnTheScreen)
{
  CDragIndicator indicator(nullptr);
  indicator.Drag(100, 100);
  EXPECT_FALSE(indicator.IsDrawn());
  EXPECT_EQ(PixelAt(100, 100), kColour);
  indicator.Drag(50, 80);
  ASSERT_TRUE(indicator.IsDrawn());
  EXPECT_EQ(PixelAt(50, 80), ~kColour & 0xFFFFFF);
  // The right and bottom edges are exclusive, so the outline's last pixel is (99, 99), not (100,
  // 100).
  EXPECT_EQ(PixelAt(99, 99), ~kColour & 0xFFFFFF);
  // A point inside keeps its colour: only the outline is inverted.
  EXPECT_EQ(PixelAt(75, 90), kColour);

  // A further drag erases the old rectangle before it draws the new one.
  indicator.Drag(150, 150);
  EXPECT_EQ(PixelAt(50, 80), kColour);
  // The anchor is still (100, 100), now the top left corner of the new rectangle.
  EXPECT_EQ(PixelAt(100, 100), ~kColour & 0xFFFFFF);

  indicator.Undraw();
  // The second call must do nothing, since another inversion would bring the outline back.
  indicator.Undraw();
  EXPECT_FALSE(indicator.IsDrawn());
  EXPECT_EQ(PixelAt(100, 100), kColour);
  EXPECT_EQ(PixelAt(149, 149), kColour);
}

TEST_F(CDragIndicatorTest, MoveSetsBothCornersAndDraws)
{
  CDragIndicator indicator(nullptr);
  // The corners are given in reverse order, and GetDrawRect still puts the smaller coordinates
  // first.
  indicator.Move(200, 120, 20, 10);
  RECT rect{};
  ASSERT_TRUE(indicator.GetDrawRect(rect));
  ExpectRect(rect, 20, 10, 200, 120);
  EXPECT_TRUE(indicator.IsDrawn());
  EXPECT_EQ(PixelAt(20, 10), ~kColour & 0xFFFFFF);
  indicator.Draw();
  EXPECT_EQ(PixelAt(20, 10), ~kColour & 0xFFFFFF) << "drawing twice does not erase";
  indicator.Undraw();
  EXPECT_EQ(PixelAt(20, 10), kColour);
}

} // namespace
