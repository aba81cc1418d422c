/*
 * Checks which part of the screen a capture takes, how large its frame is and which pixels it
 * holds. The fixture places one coloured window on a black virtual screen, and tests move the
 * pointer or change the window over their own X connection before they ask the capture for its
 * rectangle or frame. The frame can be larger than the grab, as its sides are rounded up to
 * multiples of 8 and the rest is filled with white.
 */
#include "CScreenCapture.h"
#include "../../platform/win/tests/XvfbServer.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include <X11/Xlib.h>

namespace {

constexpr unsigned long kColour = 0x336699;
constexpr unsigned long kWhite = 0xFFFFFF;

// Each test runs in a process of its own under ctest; a whole run has a display by now.
TEST(CScreenCaptureWithoutDisplay, FailsCleanly)
{
  if (XvfbServer::SharedStarted())
    GTEST_SKIP() << "the program already gave the layer a display; run this test alone";
  unsetenv("DISPLAY");
  CScreenCapture capture;
  EXPECT_FALSE(capture.Capture());
  capture.SetCapture(kCaptureWindow);
  // A window capture with no window set has no size and cannot be taken.
  EXPECT_EQ(capture.GetWidth(), 0);
  EXPECT_FALSE(capture.Capture());
}

// The shared 1024 x 768 x 24 virtual screen with a window of a known colour at (100, 50),
// 200 x 100, on a black background.
class CScreenCaptureTest : public testing::Test {
protected:
  void SetUp() override
  {
    if (XvfbServer::Shared().Name().empty())
      GTEST_SKIP() << "Xvfb could not start";
    mScreenWindow = std::make_unique<XColourWindow>(XvfbServer::Shared().Name(), 100, 50, 200, 100, kColour);
    mClient = mScreenWindow->Client();
    ASSERT_NE(mClient, nullptr);
    // Parks the pointer outside the window so that it plays no part unless a test moves it.
    MovePointer(600, 600);
  }

  void TearDown() override { mScreenWindow.reset(); }

  void MovePointer(int x, int y)
  {
    XWarpPointer(mClient, None, DefaultRootWindow(mClient), 0, 0, 0, 0, x, y);
    // The capture asks over another connection, so the server must have handled the move before
    // this returns.
    XSync(mClient, False);
  }

  // A pixel of the bottom-up 32-bit frame, (0, 0) at its top left.
  static unsigned long FramePixel(CScreenCapture& capture, int x, int y)
  {
    uint32_t pixel;
    // The last row in memory is the top of the picture: in a frame 208 rows high, y = 0 is row
    // 207.
    size_t row = size_t(capture.GetBitmapHeight() - 1 - y);
    // Copies the four bytes rather than casting the byte pointer; the mask then drops the byte
    // that holds no colour.
    std::memcpy(&pixel, capture.GetBuffer() + (row * capture.GetBitmapWidth() + size_t(x)) * 4, 4);
    return pixel & 0xFFFFFF;
  }

  std::unique_ptr<XColourWindow> mScreenWindow;
  Display* mClient = nullptr;
};

struct RectangleCase {
  EScreenCapture kind;
  int x, y, width, height;      // set through the setters
  int pointerX, pointerY;       // where the cursor is
  // The part of the screen expected once the request is clamped.
  int grabX, grabY, grabWidth, grabHeight;
  // The expected frame: each side of the grab rounded up to a multiple of 8, so 301 x 201 becomes
  // 304 x 208.
  int frameWidth, frameHeight;
};

TEST_F(CScreenCaptureTest, GrabRectangleIsClampedToTheScreenAndTheFrameRoundedUpTo8)
{
  // A grab that would cross an edge is moved back rather than cut: x = 900 with a width of 200
  // becomes 1024 - 200 = 824. Only a size larger than the screen is cut, as 2000 is to 1024.
  // Following the cursor centres the grab on it, so the pointer at (500, 400) gives 500 - 100 =
  // 400 and 400 - 50 = 350, and at (10, 300) the left edge stops at 0.
  const RectangleCase cases[] = {
      {kCaptureScreen, 50, 60, 301, 201, 600, 600, 0, 0, 1024, 768, 1024, 768},
      {kCaptureRectangle, 50, 60, 301, 201, 600, 600, 50, 60, 301, 201, 304, 208},
      {kCaptureRectangle, 900, 700, 200, 100, 600, 600, 824, 668, 200, 100, 200, 104},
      // Without a height the origin is not used and the height is the screen's.
      {kCaptureRectangle, 900, 700, 200, 0, 600, 600, 0, 0, 200, 768, 200, 768},
      {kCaptureRectangle, 10, 10, 2000, 100, 600, 600, 0, 10, 1024, 100, 1024, 104},
      {kCaptureFollowCursor, 0, 0, 200, 100, 10, 300, 0, 250, 200, 100, 200, 104},
      {kCaptureFollowCursor, 0, 0, 200, 100, 1000, 760, 824, 668, 200, 100, 200, 104},
      {kCaptureFollowCursor, 0, 0, 200, 100, 500, 400, 400, 350, 200, 100, 200, 104},
  };
  for (const RectangleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " at " << c.x << ", " << c.pointerX);
    CScreenCapture capture;
    EXPECT_EQ(capture.GetScreenWidth(), 1024);
    EXPECT_EQ(capture.GetColor(), colorRgb32) << "a 24-bit display keeps 32 bits a pixel";
    MovePointer(c.pointerX, c.pointerY);
    capture.SetCapture(c.kind);
    capture.SetX((unsigned short)c.x);
    capture.SetY((unsigned short)c.y);
    capture.SetWidth((unsigned short)c.width);
    capture.SetHeight((unsigned short)c.height);
    EXPECT_EQ(capture.GetX(), c.grabX);
    EXPECT_EQ(capture.GetY(), c.grabY);
    EXPECT_EQ(capture.GetWidth(), c.grabWidth);
    EXPECT_EQ(capture.GetHeight(), c.grabHeight);
    EXPECT_EQ(capture.GetBitmapWidth(), c.frameWidth);
    EXPECT_EQ(capture.GetBitmapHeight(), c.frameHeight);
  }
}

TEST_F(CScreenCaptureTest, AFixedFrameSizeHoldsUntilTheCaptureChanges)
{
  CScreenCapture capture;
  capture.SetCapture(kCaptureRectangle);
  capture.SetWidth(301);
  capture.SetHeight(201);
  capture.SetBitmapWidth(640);
  capture.SetBitmapHeight(480);
  EXPECT_EQ(capture.GetBitmapWidth(), 640);
  EXPECT_EQ(capture.GetBitmapHeight(), 480);
  // Setting the capture again, even to the same kind, drops the fixed size, and the frame goes
  // back to the rounded 301 x 201.
  capture.SetCapture(kCaptureRectangle);
  EXPECT_EQ(capture.GetBitmapWidth(), 304);
  EXPECT_EQ(capture.GetBitmapHeight(), 208);
}

TEST_F(CScreenCaptureTest, RectangleGrabCarriesTheScreenWithWhitePadding)
{
  CScreenCapture capture;
  capture.SetCapture(kCaptureRectangle);
  capture.SetX(100);
  capture.SetY(50);
  capture.SetWidth(301);
  capture.SetHeight(201);
  ASSERT_TRUE(capture.Capture());
  ASSERT_EQ(capture.GetBufferSize(), 304u * 208u * 4u);
  EXPECT_EQ(FramePixel(capture, 0, 0), kColour);
  // The grab starts at the window's corner, so the window's last pixel is (199, 99) in the frame.
  EXPECT_EQ(FramePixel(capture, 199, 99), kColour);
  EXPECT_EQ(FramePixel(capture, 200, 50), 0u) << "the background beside the window";
  EXPECT_EQ(FramePixel(capture, 300, 200), 0u);
  // The grab is 301 wide in a frame of 304, so columns 301 to 303 are padding; the first and last
  // are read. Rows 201 to 207 are checked the same way below.
  for (int x : {301, 303})
    EXPECT_EQ(FramePixel(capture, x, 10), kWhite) << "the right 3 columns";
  for (int y : {201, 207})
    EXPECT_EQ(FramePixel(capture, 10, y), kWhite) << "the bottom 7 rows";

  // A smaller capture makes a frame of its own size rather than keeping the larger one.
  capture.SetWidth(100);
  capture.SetHeight(40);
  ASSERT_TRUE(capture.Capture());
  // The width 100 is rounded up to 104, while 40 is already a multiple of 8.
  EXPECT_EQ(capture.GetBufferSize(), 104u * 40u * 4u);
  BITMAP frame;
  ASSERT_EQ(GetObject(capture.GetBitmap(), sizeof frame, &frame), int(sizeof frame));
  EXPECT_EQ(frame.bmWidth, 104);
  EXPECT_EQ(FramePixel(capture, 99, 39), kColour);
  EXPECT_EQ(FramePixel(capture, 100, 39), kWhite);
}

TEST_F(CScreenCaptureTest, WindowGrabFollowsTheWindowUntilItGrowsOrIsMinimised)
{
  // The point lies inside the fixture's window, which gives a handle to a window that another
  // client made.
  HWND window = WindowFromPoint(POINT{150, 100});
  ASSERT_NE(window, nullptr);
  CScreenCapture capture;
  capture.SetWindow(window);
  capture.SetCapture(kCaptureWindow);
  EXPECT_EQ(capture.GetX(), 100);
  EXPECT_EQ(capture.GetY(), 50);
  ASSERT_TRUE(capture.Capture());
  EXPECT_EQ(capture.GetBitmapWidth(), 200);
  EXPECT_EQ(capture.GetBitmapHeight(), 104);
  EXPECT_EQ(FramePixel(capture, 0, 0), kColour);
  EXPECT_EQ(FramePixel(capture, 199, 99), kColour);
  EXPECT_EQ(FramePixel(capture, 199, 100), kWhite);

  XResizeWindow(mClient, mScreenWindow->Id(), 250, 100);
  XSync(mClient, False);
  // The window has grown past the size it had when it was set, so the capture reports no width and
  // fails until SetWindow is called again.
  EXPECT_EQ(capture.GetWidth(), 0);
  EXPECT_FALSE(capture.Capture());
  capture.SetWindow(window);
  EXPECT_TRUE(capture.Capture());

  // The capture has just succeeded with the new size, so the failure below comes from hiding the
  // window.
  XUnmapWindow(mClient, mScreenWindow->Id());
  XSync(mClient, False);
  EXPECT_FALSE(capture.Capture()) << "a minimised window";
}

TEST_F(CScreenCaptureTest, CursorIsDrawnAtItsPlaceInTheGrab)
{
  // A solid red 16 x 16 cursor with its hot spot in the middle, over the window.
  std::vector<char> bits(32, char(0xFF));
  Window root = DefaultRootWindow(mClient);
  // One bit per pixel makes 2 bytes a row, 32 bytes for the 16 rows.
  Pixmap shape = XCreateBitmapFromData(mClient, root, bits.data(), 16, 16);
  XColor red{};
  red.red = 0xFFFF;
  XColor black{};
  // The same bitmap serves as shape and mask, so with all bits set the whole square is opaque and
  // has the foreground colour. The hot spot is (8, 8).
  Cursor cursor = XCreatePixmapCursor(mClient, shape, shape, &red, &black, 8, 8);
  XDefineCursor(mClient, mScreenWindow->Id(), cursor);
  // The move also syncs the connection, so the new cursor is in place before the capture.
  MovePointer(150, 100);

  CScreenCapture capture;
  capture.SetCapture(kCaptureRectangle);
  capture.SetX(100);
  capture.SetY(50);
  capture.SetWidth(200);
  capture.SetHeight(100);
  ASSERT_TRUE(capture.Capture());
  EXPECT_EQ(FramePixel(capture, 50, 50), kColour) << "no cursor unless asked for";
  capture.SetWantCursor(true);
  ASSERT_TRUE(capture.Capture());
  // The pointer at (150, 100) minus the hot spot minus the grab's corner: (42, 42) to (57, 57).
  EXPECT_EQ(FramePixel(capture, 42, 42), 0xFF0000u);
  EXPECT_EQ(FramePixel(capture, 57, 57), 0xFF0000u);
  // This point and the next lie one pixel outside the cursor on the left and on the right, which
  // pins down its width.
  EXPECT_EQ(FramePixel(capture, 41, 42), kColour);
  EXPECT_EQ(FramePixel(capture, 58, 57), kColour);

  XFreeCursor(mClient, cursor);
  XFreePixmap(mClient, shape);
}

TEST_F(CScreenCaptureTest, AFrameThatCannotBeMadeIsAFailedCapture)
{
  CScreenCapture capture;
  // At 4 bytes a pixel this frame would need about 17 billion bytes, more than a 32-bit size can
  // hold.
  capture.SetBitmapWidth(65535);
  capture.SetBitmapHeight(65535);
  EXPECT_FALSE(capture.Capture());
  // A failed capture leaves no buffer, so callers must check the result before they read pixels.
  EXPECT_EQ(capture.GetBuffer(), nullptr);
}

} // namespace
