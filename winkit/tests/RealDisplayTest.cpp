// The frame and its panel on a real X display: a virtual one that the test starts for
// itself, with the frame drawn by the X server and read back from the screen.
#include "CTopPanel.h"
#include "TestApplication.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "XvfbChild.h"

namespace {

const DLGITEMTEMPLATE kItems[] = {
    {WC_BUTTON, "Open...", 101, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 7, 7, 60, 14, 0},
};
const DLGTEMPLATE kPanel = {WS_CHILD | DS_CONTROL, 0, 0, 0, 200, 100, nullptr, 8, "MS Sans Serif",
                            WORD(std::size(kItems)), kItems};
const QZRESOURCE kResources[] = {{RT_DIALOG, 5001, &kPanel, 0}};
const HINSTANCE sModule = QzRegisterResources("RealDisplayTest", kResources, 1);

const char* const kChildVariable = "QZ_REAL_DISPLAY_SCREENSHOT";

// Runs in a child process on the virtual display: the Qt application of this process is
// already bound to the offscreen platform.
TEST(RealDisplayChild, ShowsTheFrameAndGrabsTheScreen)
{
  const char* screenshot = std::getenv(kChildVariable);
  if (!screenshot)
    GTEST_SKIP() << "runs only as the child of RealDisplay.FrameAndPanelOnXvfb";
  CFrameWnd* frame = TestApplication::MainFrame();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  frame->MoveWindow(0, 0, 400, 300);
  CTopPanel panel(5001, nullptr);
  ASSERT_TRUE(panel.CreateInWindow(frame));
  panel.ShowWindow(SW_SHOW);
  TestApplication::RunUntil([] { return false; }, 1000);
  QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  ASSERT_FALSE(screen.isNull());
  EXPECT_TRUE(screen.save(screenshot));
  CRect button;
  panel.GetDlgItem(101)->GetWindowRect(&button);
  // The panel's face colour shows on the screen beside the button.
  QColor face(GetRValue(GetSysColor(COLOR_BTNFACE)), GetGValue(GetSysColor(COLOR_BTNFACE)),
              GetBValue(GetSysColor(COLOR_BTNFACE)));
  EXPECT_EQ(screen.pixelColor(button.right + 10, button.top + 5), face);
  panel.DestroyWindow();
}

TEST(RealDisplay, FrameAndPanelOnXvfb)
{
  std::string screenshot = XvfbChild::ScreenshotPath("real-display.png");
  std::remove(screenshot.c_str());
  int status = XvfbChild::Run("RealDisplayChild.*", kChildVariable, screenshot);
  if (status == -1)
    GTEST_SKIP() << "Xvfb could not start here; the frame was only shown offscreen";
  EXPECT_EQ(status, 0);
  FILE* file = std::fopen(screenshot.c_str(), "rb");
  EXPECT_NE(file, nullptr);
  if (file)
    std::fclose(file);
}

}  // namespace
