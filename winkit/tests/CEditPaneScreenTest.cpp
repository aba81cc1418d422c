// The rich-text pane drawn by a real X server, read back from the screen into a picture.
#include "CEditPane.h"
#include "StRichEdit.h"
#include "TemporaryRegistry.h"
#include "TestApplication.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdlib>
#include <cstring>
#include <string>

#include "XvfbChild.h"

namespace {

// The child test finds the picture's path under this name in its environment, and without it skips
// itself.
const char* const kChildVariable = "QZ_EDIT_PANE_SCREENSHOT";

CHandle HandleOf(const char* text)
{
  CHandle handle;
  handle.Append(reinterpret_cast<const unsigned char*>(text), static_cast<unsigned long>(std::strlen(text)));
  return handle;
}

TEST(EditPaneScreenChild, ShowsThePaneAndGrabsIt)
{
  const char* screenshot = std::getenv(kChildVariable);
  if (!screenshot)
    GTEST_SKIP() << "runs only as the child of EditPaneScreen.PictureOfThePaneOnXvfb";
  CFrameWnd* frame = TestApplication::MainFrame();
  // The picture has to come from an X server, so with another platform plugin the test stops here.
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  QFontDatabase::addApplicationFont(QString(QZ_TEST_DATA_DIR) + "/arial-stand-in.ttf");
  TemporaryRegistry registry;
  SetProfileRegistryKey("Quorvane", "CEditPaneScreenTest");
  StRichEdit richEdit;
  frame->MoveWindow(0, 0, 480, 260);
  CRect client;
  frame->GetClientRect(&client);
  CEditPane pane;
  ASSERT_TRUE(pane.Create(nullptr, "", WS_CHILD | WS_VISIBLE, client, frame, 100));
  // The fs numbers count half points: fs24 is 12 points, fs32 is 16 and fs20 is 10.
  CHandle text = HandleOf("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 DejaVu Serif;}}\\f0\\fs24 Plain text, \\b bold\\b0 , "
                          "\\i italic\\i0  and \\ul underlined\\ulnone .\\par\\pard\\qc\\f1\\fs32 Centred caf\\'e9\\par"
                          "\\pard\\qr\\f0\\fs20 Right \\u8594?\\par}");
  pane.SetData(text, true);
  pane.GetRichEditCtrl().SetSel(13, 17);
  pane.UpdateControls();
  // The condition stays false, so this is a plain wait that lets the window be shown and painted
  // before the grab.
  TestApplication::RunUntil([] { return false; }, 1000);
  CRect area;
  pane.GetWindowRect(&area);
  QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  ASSERT_FALSE(screen.isNull());
  // The grab covers the whole screen, and the pane's window rectangle, also in screen coordinates,
  // cuts the pane out of it.
  QImage picture = screen.copy(area.left, area.top, area.Width(), area.Height());
  EXPECT_TRUE(picture.save(screenshot));
  // The pane's colour shows right of the tool row.
  EXPECT_EQ(picture.pixelColor(area.Width() - 10, 10), QColor(251, 251, 223));
  pane.DestroyWindow();
}

TEST(EditPaneScreen, PictureOfThePaneOnXvfb)
{
  std::string screenshot = XvfbChild::ScreenshotPath("edit-pane.png");
  // A picture left by an earlier run would satisfy the last check even if the child saved nothing.
  std::remove(screenshot.c_str());
  int status = XvfbChild::Run("EditPaneScreenChild.*", kChildVariable, screenshot);
  if (status == -1)
    GTEST_SKIP() << "Xvfb could not start here; the pane was only drawn offscreen";
  EXPECT_EQ(status, 0);
  // A child whose test was skipped also ends with status 0, so the picture itself has to be there
  // and load.
  EXPECT_FALSE(QImage(QString::fromStdString(screenshot)).isNull());
}

}  // namespace
