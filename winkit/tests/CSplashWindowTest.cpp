/*
 * Tests the splash window's place, styles, picture and ways of closing. The tests get its handle
 * from a hook that watches window creation while the splash is being shown. Most cases run in this
 * process; the last one starts the program again on a virtual X display, where the child test
 * compares real screen pixels and clicks with a simulated pointer. An environment variable carries
 * the screenshot path to the child and also tells it that it is the child.
 */
#include "CSplashWindow.h"
#include "TestApplication.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "XvfbChild.h"

namespace {

// The splash windows created while a test watches, found as the layer reports each new window.
std::vector<HWND> sSplashes;

// lParam is a CBT_CREATEWND only for HCBT_CREATEWND, so the code is tested before it is followed.
// The title may be null, which std::string must not be given. The result of the next hook is
// passed on because a nonzero value would stop the window from being created.
LRESULT WatchCreation(int code, WPARAM wParam, LPARAM lParam)
{
  auto* create = reinterpret_cast<CBT_CREATEWND*>(lParam);
  if (code == HCBT_CREATEWND && create->lpcs->lpszName && std::string(create->lpcs->lpszName) == "Splash")
    sSplashes.push_back(reinterpret_cast<HWND>(wParam));
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Runs show with the hook set for this thread only and removes it straight after. Returns null
// unless exactly one splash appeared, so an extra window fails the caller's check just as a
// missing one does.
HWND Splash(const std::function<void()>& show)
{
  sSplashes.clear();
  HHOOK hook = SetWindowsHookEx(WH_CBT, WatchCreation, nullptr, GetCurrentThreadId());
  show();
  UnhookWindowsHookEx(hook);
  return sSplashes.size() == 1 ? sSplashes.front() : nullptr;
}

SIZE BitmapSize(UINT id)
{
  HBITMAP bitmap = LoadBitmap(nullptr, MAKEINTRESOURCE(id));
  // Starts as zeros, so a bitmap that fails to load gives a size of 0 by 0.
  BITMAP info{};
  GetObject(bitmap, sizeof info, &info);
  DeleteObject(bitmap);
  return SIZE{info.bmWidth, info.bmHeight};
}

class CSplashWindowTest : public ::testing::Test {
protected:
  void SetUp() override { TestApplication::MainFrame(); }
};

TEST_F(CSplashWindowTest, DefaultSplashShowsItsBitmapCentredOnTopUntilItsTimer)
{
  HWND window = Splash([] { CSplashWindow::DefaultSplash(); });
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(IsWindowVisible(window));
  SIZE size = BitmapSize(1023);
  // Catches a missing picture, which would otherwise let an empty window pass the size checks
  // below.
  ASSERT_GT(size.cx, 40);
  RECT desktop, rect;
  GetClientRect(GetDesktopWindow(), &desktop);
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.right - rect.left, size.cx);
  EXPECT_EQ(rect.bottom - rect.top, size.cy);
  EXPECT_EQ(rect.left, (desktop.right - size.cx) / 2);
  EXPECT_EQ(rect.top, (desktop.bottom - size.cy) / 2);
  DWORD style = DWORD(GetWindowLong(window, GWL_STYLE)), exStyle = DWORD(GetWindowLong(window, GWL_EXSTYLE));
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_FALSE(style & WS_BORDER);
  EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
  EXPECT_FALSE(exStyle & WS_EX_CLIENTEDGE);
  // FromHandlePermanent finds only windows that have a lasting C++ object, so this proves that a
  // CSplashWindow stands behind the handle.
  EXPECT_EQ(CWnd::FromHandlePermanent(window)->GetRuntimeClass(), RUNTIME_CLASS(CSplashWindow));
  // The wait pumps messages, without which the window's timer could not close it.
  EXPECT_TRUE(TestApplication::RunUntil([&] { return !IsWindow(window); }, 15000));
}

TEST_F(CSplashWindowTest, ReleasingTheButtonClosesItAtOnce)
{
  HWND window = Splash([] { CSplashWindow::SplashWindow(1023, 60); });
  ASSERT_NE(window, nullptr);
  PostMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(TestApplication::RunUntil([&] { return !IsWindow(window); }, 2000));
}

TEST_F(CSplashWindowTest, OtherTimersLeaveItOpen)
{
  HWND window = Splash([] { CSplashWindow::SplashWindow(1023, 60); });
  ASSERT_NE(window, nullptr);
  // A timer message with another id must be ignored; only kTimerId closes the window.
  SendMessage(window, WM_TIMER, 201, 0);
  EXPECT_TRUE(IsWindow(window));
  SendMessage(window, WM_TIMER, CSplashWindow::kTimerId, 0);
  // SendMessage returns after the message is handled, so the window must already be gone.
  EXPECT_FALSE(IsWindow(window));
}

const char* const kScreenVariable = "QZ_SPLASH_SCREENSHOT";

COLORREF BitmapPixel(UINT id, int x, int y)
{
  HBITMAP bitmap = LoadBitmap(nullptr, MAKEINTRESOURCE(id));
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(memory, bitmap);
  COLORREF colour = GetPixel(memory, x, y);
  // The bitmap has to be out of the device context before it is deleted, because GDI does not
  // delete a selected one.
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
  return colour;
}

// In the child on the virtual display: the picture on the real screen, a real click.
TEST(SplashOnScreenChild, ShowsThePictureOnTopAndClosesOnAClickOrItsTimer)
{
  const char* screenshot = std::getenv(kScreenVariable);
  if (!screenshot)
    GTEST_SKIP() << "runs only as the child of SplashOnScreen.ShownAndClosedOnXvfb";
  TestApplication::MainFrame();
  // Another platform plugin, such as the offscreen one, would have no real screen to grab.
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  HWND window = Splash([] { CSplashWindow::SplashWindow(1023, 60); });
  ASSERT_NE(window, nullptr);
  // The condition is never true, so this gives the window a full second to be mapped and painted
  // before the grab.
  TestApplication::RunUntil([] { return false; }, 1000);
  QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  ASSERT_FALSE(screen.isNull());
  EXPECT_TRUE(screen.save(screenshot));
  RECT rect;
  GetWindowRect(window, &rect);
  SIZE size = BitmapSize(1023);
  // The display is expected to be 1024 by 768; these constants have to change with it.
  EXPECT_EQ(rect.left, (1024 - size.cx) / 2);
  EXPECT_EQ(rect.top, (768 - size.cy) / 2);
  // Samples near the left edge, the top edge, the centre and the lower right corner, so a shifted,
  // cropped or covered picture shows up. The window has no border, so picture and window
  // coordinates agree.
  for (POINT point : {POINT{5, 100}, POINT{100, 8}, POINT{size.cx / 2, size.cy / 2}, POINT{size.cx - 3, size.cy - 3}}) {
    COLORREF expected = BitmapPixel(1023, point.x, point.y);
    QColor shown = screen.pixelColor(rect.left + point.x, rect.top + point.y);
    EXPECT_EQ(RGB(shown.red(), shown.green(), shown.blue()), expected) << point.x << "," << point.y;
  }
  FakePointer pointer;
  ASSERT_TRUE(pointer.IsOpen());
  pointer.MoveTo(rect.left + 50, rect.top + 50);
  pointer.Press();
  pointer.Release();
  EXPECT_TRUE(TestApplication::RunUntil([&] { return !IsWindow(window); }, 5000));

  // The handle variable is reused, and the wait below captures it by reference, so it watches this
  // new window.
  window = Splash([] { CSplashWindow::DefaultSplash(); });
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_TRUE(TestApplication::RunUntil([&] { return !IsWindow(window); }, 15000));
}

TEST(SplashOnScreen, ShownAndClosedOnXvfb)
{
  std::string screenshot = XvfbChild::ScreenshotPath("splash-window.png");
  // Removes a picture left by an earlier run, which could otherwise satisfy the last check.
  std::remove(screenshot.c_str());
  // The filter limits the child process to the one test that needs the display. A status of -1
  // means that the display could not start, which skips this test; any other nonzero status fails
  // it.
  int status = XvfbChild::Run("SplashOnScreenChild.*", kScreenVariable, screenshot);
  if (status == -1)
    GTEST_SKIP() << "Xvfb could not start here; the splash was only shown offscreen";
  EXPECT_EQ(status, 0);
  QImage picture(QString::fromStdString(screenshot));
  // A file that is absent or unreadable loads as a null image, so this confirms that the child got
  // as far as saving its screenshot.
  EXPECT_FALSE(picture.isNull());
}

}  // namespace
