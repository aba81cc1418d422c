/*
 * Checks reading and steering an X display through X11Desktop: pixels, windows, the pointer, an
 * inverted outline and global keys. Most tests run against a private Xvfb server with two
 * connections to it, one of the desktop under test and one of a plain client that owns a coloured
 * window and causes the changes. The client calls XSync after its requests, so the server has
 * handled them before the desktop asks over its own connection. Two tests without the fixture
 * cover a display that cannot be opened and one that goes away during use.
 */
#include "X11Desktop.h"
#include "XvfbServer.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// Red 0x33, green 0x66 and blue 0x99: three different values, so swapped colour channels would
// show.
constexpr unsigned long kWindowColour = 0x336699;

TEST(X11DesktopWithoutDisplay, NothingOpens)
{
  EXPECT_EQ(X11Desktop::Open(":987"), nullptr);
  // Each test runs in a process of its own under ctest; a whole run may have a display by now.
  if (XvfbServer::SharedStarted())
    GTEST_SKIP() << "the program already gave the layer a display; run this test alone";
  const char* saved = std::getenv("DISPLAY");
  // Copied, because the pointer from getenv need not stay valid once the variable is removed.
  std::string display = saved ? saved : "";
  unsetenv("DISPLAY");
  EXPECT_EQ(X11Desktop::Get(), nullptr);
  if (saved)
    setenv("DISPLAY", display.c_str(), 1);
}

// The server may end while the desktop's own thread reads key events there: the calls
// then fail, and the desktop still closes.
TEST(X11DesktopLostDisplay, CallsFailAndTheDesktopCloses)
{
  // A server of this test's own, held by pointer so that it can be ended while the desktop is
  // still connected.
  auto server = std::make_unique<XvfbServer>();
  if (server->Name().empty())
    GTEST_SKIP() << "Xvfb could not start";
  std::unique_ptr<X11Desktop> desktop = X11Desktop::Open(server->Name().c_str());
  ASSERT_NE(desktop, nullptr);
  ASSERT_TRUE(desktop->GrabKey(XK_F6, ControlMask, 6, [](int) {}));
  server.reset();
  // The event thread polls every 50 ms: by now it has met the dropped connection.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));

  POINT point;
  EXPECT_FALSE(desktop->GetPointer(&point));
  // Asked twice, since the failure has to last and a second call on the lost connection must also
  // return.
  EXPECT_FALSE(desktop->GetPointer(&point));
  EXPECT_FALSE(desktop->GrabKey(XK_F7, ControlMask, 7, [](int) {}));
  // Closed on a thread of its own, so a desktop that hangs fails the test, not the program.
  auto closed = std::make_shared<std::promise<void>>();
  std::future<void> done = closed->get_future();
  // The promise is shared because the detached thread may still be running when the test gives up
  // after ten seconds. The desktop moves into the lambda, which is mutable so that it can reset
  // it.
  std::thread([closed, owned = std::move(desktop)]() mutable {
    owned.reset();
    closed->set_value();
  }).detach();
  EXPECT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

// A 1024 x 768 virtual screen with one window of a known colour at (100, 50), 200 x 100.
class X11DesktopTest : public testing::Test {
protected:
  void SetUp() override
  {
    if (mServer.Name().empty())
      GTEST_SKIP() << "Xvfb could not start";
    mScreenWindow = std::make_unique<XColourWindow>(mServer.Name(), 100, 50, 200, 100, kWindowColour);
    mClient = mScreenWindow->Client();
    ASSERT_NE(mClient, nullptr);
    mWindow = mScreenWindow->Id();
    mDesktop = X11Desktop::Open(mServer.Name().c_str());
    ASSERT_NE(mDesktop, nullptr);
  }

  void TearDown() override
  {
    // The desktop and then the client leave before the server, which is a member and ends only
    // when the fixture is destroyed. After a skipped SetUp both pointers are null and the resets
    // do nothing.
    mDesktop.reset();
    mScreenWindow.reset();
  }

  uint32_t PixelAt(int x, int y)
  {
    uint32_t pixel = 0;
    EXPECT_TRUE(mDesktop->Grab(x, y, 1, 1, reinterpret_cast<uint8_t*>(&pixel), 4));
    // At depth 24 the top byte of a 32-bit pixel carries no colour, so it is masked off before
    // comparing.
    return pixel & 0xFFFFFF;
  }

  XvfbServer mServer;
  std::unique_ptr<XColourWindow> mScreenWindow;
  Display* mClient = nullptr;
  Window mWindow = 0;
  std::unique_ptr<X11Desktop> mDesktop;
};

TEST_F(X11DesktopTest, ScreenAndGrabbedPixels)
{
  // Size and depth are those XvfbServer passes to Xvfb as 1024x768x24.
  EXPECT_EQ(mDesktop->GetWidth(), 1024);
  EXPECT_EQ(mDesktop->GetHeight(), 768);
  EXPECT_EQ(mDesktop->GetDepth(), 24);

  // 20 x 10 across the window's top-left corner, in rows of 100 bytes.
  const int stride = 100;
  // Filled with 0xAB to show what was written: a row is 20 pixels of 4 bytes, so bytes 80 to 99 of
  // each 100 must keep it.
  std::vector<uint8_t> bits(size_t(stride) * 10, 0xAB);
  ASSERT_TRUE(mDesktop->Grab(90, 45, 20, 10, bits.data(), stride));
  auto at = [&](int x, int y) { return reinterpret_cast<uint32_t*>(bits.data() + y * stride)[x] & 0xFFFFFF; };
  EXPECT_EQ(at(0, 0), 0u);
  // The grab starts at (90, 45), so (10, 5) is screen point (100, 50), the window's first pixel,
  // while (9, 9) is one column to its left.
  EXPECT_EQ(at(10, 5), kWindowColour);
  EXPECT_EQ(at(19, 9), kWindowColour);
  EXPECT_EQ(at(9, 9), 0u);
  EXPECT_EQ(bits[80], 0xAB) << "bytes past the row are left alone";

  // Off the screen is black.
  std::vector<uint32_t> edge(size_t(50) * 2, 0x12345678);
  // Columns 1000 to 1023 are on the screen and the other 26 are not. Elements 49 and 99 are the
  // last of each row, and their filling must have been replaced by black.
  ASSERT_TRUE(mDesktop->Grab(1000, 766, 50, 2, reinterpret_cast<uint8_t*>(edge.data()), 200));
  EXPECT_EQ(edge[49] & 0xFFFFFF, 0u);
  EXPECT_EQ(edge[99] & 0xFFFFFF, 0u);
}

TEST_F(X11DesktopTest, WindowsByPlaceAndFocus)
{
  EXPECT_EQ(mDesktop->GetWindowAt(150, 80), mWindow);
  // Only the root window lies here, and that counts as no window.
  EXPECT_EQ(mDesktop->GetWindowAt(10, 10), 0ul);
  RECT rect{};
  ASSERT_TRUE(mDesktop->GetWindowRect(mWindow, &rect));
  EXPECT_EQ(rect.left, 100);
  EXPECT_EQ(rect.top, 50);
  // Right and bottom are exclusive: 100 + 200 and 50 + 100.
  EXPECT_EQ(rect.right, 300);
  EXPECT_EQ(rect.bottom, 150);
  EXPECT_FALSE(mDesktop->IsWindowMinimized(mWindow));
  // An id that names no window must give false; the X error it causes must not end the program, as
  // Xlib's default handler would.
  EXPECT_FALSE(mDesktop->GetWindowRect(0x7FFFFFF, &rect));

  XSetInputFocus(mClient, mWindow, RevertToParent, CurrentTime);
  XSync(mClient, False);
  EXPECT_EQ(mDesktop->GetActiveWindow(), mWindow);

  XUnmapWindow(mClient, mWindow);
  XSync(mClient, False);
  // No window manager runs here, so unmapping the window is what makes it count as minimized.
  EXPECT_TRUE(mDesktop->IsWindowMinimized(mWindow));
}

TEST_F(X11DesktopTest, PointerAndCursorImage)
{
  XWarpPointer(mClient, None, DefaultRootWindow(mClient), 0, 0, 0, 0, 321, 123);
  XSync(mClient, False);
  POINT point{};
  ASSERT_TRUE(mDesktop->GetPointer(&point));
  EXPECT_EQ(point.x, 321);
  EXPECT_EQ(point.y, 123);
  X11Desktop::CursorImage cursor;
  ASSERT_TRUE(mDesktop->GetCursorImage(&cursor));
  EXPECT_GT(cursor.width, 0);
  EXPECT_EQ(cursor.argb.size(), size_t(cursor.width) * size_t(cursor.height));
}

TEST_F(X11DesktopTest, OutlineInvertsAndErasesItself)
{
  RECT rect{100, 50, 160, 90};
  ASSERT_TRUE(mDesktop->InvertOutline(rect));
  // Inverting 0x336699 gives 0xCC9966. The corners (100, 50) and (159, 89) are on the outline, the
  // middle is not, and (160, 90) is just outside because right and bottom are exclusive.
  EXPECT_EQ(PixelAt(100, 50), ~kWindowColour & 0xFFFFFF);
  EXPECT_EQ(PixelAt(159, 89), ~kWindowColour & 0xFFFFFF);
  EXPECT_EQ(PixelAt(130, 70), kWindowColour);
  EXPECT_EQ(PixelAt(160, 90), kWindowColour);
  // Inverting the same pixels again brings back the old colours, so nothing has to be saved to
  // erase the outline.
  ASSERT_TRUE(mDesktop->InvertOutline(rect));
  EXPECT_EQ(PixelAt(100, 50), kWindowColour);
}

TEST_F(X11DesktopTest, GrabbedKeyPressReachesItsId)
{
  // Atomic, because the desktop's own thread reads the key events while this one polls.
  std::atomic<int> pressed{0};
  ASSERT_TRUE(mDesktop->GrabKey(XK_F5, ControlMask, 5, [&](int id) { pressed = id; }));

  // Another client cannot take a key that is held.
  auto other = X11Desktop::Open(mServer.Name().c_str());
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(other->GrabKey(XK_F5, ControlMask, 6, [](int) {}));

  KeyCode control = XKeysymToKeycode(mClient, XK_Control_L);
  KeyCode f5 = XKeysymToKeycode(mClient, XK_F5);
  // Control goes down first, so that it is held when F5 is pressed and the grab matches. Both keys
  // are released again, so none stays down on the server.
  XTestFakeKeyEvent(mClient, control, True, 0);
  XTestFakeKeyEvent(mClient, f5, True, 0);
  XTestFakeKeyEvent(mClient, f5, False, 0);
  XTestFakeKeyEvent(mClient, control, False, 0);
  XSync(mClient, False);
  // Waits up to about two seconds for the press to arrive.
  for (int i = 0; i < 200 && !pressed; ++i)
    usleep(10000);
  EXPECT_EQ(pressed, 5);

  // Giving up the key lets the other client take it, and also ends the use of the callback that
  // refers to the local variable.
  mDesktop->UngrabKey(5);
  EXPECT_TRUE(other->GrabKey(XK_F5, ControlMask, 6, [](int) {}));
}

} // namespace
