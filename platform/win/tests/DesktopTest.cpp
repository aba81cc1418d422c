/*
 * Runs the Win32 screen functions on a virtual X display where another client owns one coloured
 * window. The tests move the pointer, the focus or the window with Xlib and read the outcome
 * through the Win32 calls; the last one copies screen pixels on a second thread. Xlib requests are
 * queued, so XSync must follow a change before the result is read.
 */
#include "X11Desktop.h"
#include "XvfbServer.h"
#include "windows.h"

#include <gtest/gtest.h>
#include <memory>

#include <X11/Xlib.h>

namespace {

constexpr unsigned long kColour = 0x336699;

// The layer's desktop on a virtual display: one X window of a known colour at (100, 50),
// 200 x 100, belonging to another client.
class DesktopTest : public testing::Test {
protected:
  void SetUp() override
  {
    // A skip here keeps the test body from running; TearDown then resets an empty pointer, which
    // does nothing.
    if (XvfbServer::Shared().Name().empty())
      GTEST_SKIP() << "Xvfb could not start";
    mScreenWindow = std::make_unique<XColourWindow>(XvfbServer::Shared().Name(), 100, 50, 200, 100, kColour);
    mClient = mScreenWindow->Client();
    ASSERT_NE(mClient, nullptr);
    mWindow = mScreenWindow->Id();
  }

  void TearDown() override
  {
    mScreenWindow.reset();
  }

  std::unique_ptr<XColourWindow> mScreenWindow;
  Display* mClient = nullptr;
  Window mWindow = 0;
};

TEST_F(DesktopTest, ScreenIsTheXDisplay)
{
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 1024);
  ReleaseDC(nullptr, screen);

  // With no source window and the root as destination, the pointer goes to the absolute position
  // (222, 111).
  XWarpPointer(mClient, None, DefaultRootWindow(mClient), 0, 0, 0, 0, 222, 111);
  XSync(mClient, False);
  POINT point{};
  ASSERT_TRUE(GetCursorPos(&point));
  EXPECT_EQ(point.x, 222);
  EXPECT_EQ(point.y, 111);
}

TEST_F(DesktopTest, OtherProgramsWindowsByPlaceAndFocus)
{
  // The window covers x 100 to 299 and y 50 to 149, so (150, 80) hits it and (10, 10) below does
  // not.
  HWND window = WindowFromPoint(POINT{150, 80});
  ASSERT_NE(window, nullptr);
  RECT rect{};
  ASSERT_TRUE(GetWindowRect(window, &rect));
  EXPECT_EQ(rect.left, 100);
  EXPECT_EQ(rect.top, 50);
  EXPECT_EQ(rect.right, 300);
  EXPECT_EQ(rect.bottom, 150);
  EXPECT_FALSE(IsIconic(window));
  EXPECT_EQ(WindowFromPoint(POINT{10, 10}), nullptr);

  XSetInputFocus(mClient, mWindow, RevertToParent, CurrentTime);
  XSync(mClient, False);
  EXPECT_EQ(GetForegroundWindow(), window);

  XUnmapWindow(mClient, mWindow);
  XSync(mClient, False);
  // An unmapped X window counts as minimized.
  EXPECT_TRUE(IsIconic(window));
}

struct Blit {
  int x;
  int y;
  // Allocated by BlitFromScreen and owned by the caller, who frees it with delete[].
  uint32_t* bits = nullptr;
  BOOL copied = FALSE;
};

// Copies 16 x 16 pixels of the screen at (x, y) into a top-down 32-bit DIB section.
DWORD BlitFromScreen(LPVOID parameter)
{
  auto* blit = static_cast<Blit*>(parameter);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 16;
  // The negative height puts the top row first, so pixel (x, y) is at bits[y * 16 + x].
  info.bmiHeader.biHeight = -16;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  blit->copied = BitBlt(memory, 0, 0, 16, 16, screen, blit->x, blit->y, SRCCOPY);
  SelectObject(memory, old);
  blit->bits = new uint32_t[16 * 16];
  // The pixels are copied out because deleting the bitmap frees the memory of the DIB section.
  std::copy_n(static_cast<uint32_t*>(bits), 16 * 16, blit->bits);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return 0;
}

TEST_F(DesktopTest, ScreenBlitOnAStreamingThreadCopiesThePixels)
{
  // The block starts 8 pixels left of and above the window's corner at (100, 50), so the window
  // fills columns and rows 8 to 15.
  Blit blit{92, 42};
  HANDLE thread = CreateThread(nullptr, 0, BlitFromScreen, &blit, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  // The thread writes into blit on this stack, so it must end before the test reads or leaves.
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  ASSERT_TRUE(blit.copied);
  EXPECT_EQ(blit.bits[0] & 0xFFFFFF, 0u);
  EXPECT_EQ(blit.bits[8 * 16 + 8] & 0xFFFFFF, kColour);
  EXPECT_EQ(blit.bits[15 * 16 + 15] & 0xFFFFFF, kColour);
  // Row 15, column 7 is screen x 99, the last column before the window. The mask drops the top
  // byte, which holds no colour.
  EXPECT_EQ(blit.bits[15 * 16 + 7] & 0xFFFFFF, 0u);
  delete[] blit.bits;
}

} // namespace
