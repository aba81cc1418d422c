// The screen recorder's pages on a virtual X display: pictures of each at its template
// size, its texts drawn and its controls apart, and the pointer reaching the region button
// and the window picker.
#include "ScreenCapturePages.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// Last: Xlib's macros would clash with the names above.
#include "XcbChild.h"
#include "XvfbServer.h"

#include <X11/extensions/XTest.h>

namespace {

using Front = CScreenCaptureFrontPanel;

const char kScreenshotVariable[] = "QZ_SCREEN_CAPTURE_PAGES_PNG";

// The pictures taken, each of a page in one state.
const char* const kPictures[] = {"screen-capture-region.png", "screen-capture-window.png", "screen-capture-video.png",
                                 "screen-capture-audio.png", "screen-capture-hot-keys.png"};

bool RunUntil(const std::function<bool()>& done, int milliseconds)
{
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < milliseconds)
    QzProcessPendingMessages();
  return done();
}

// Synthetic pointer input on the display this process runs on.
class CFakePointer {
public:
  CFakePointer() : mDisplay(XOpenDisplay(nullptr)) {}
  ~CFakePointer()
  {
    if (mDisplay)
      XCloseDisplay(mDisplay);
  }
  CFakePointer(const CFakePointer&) = delete;
  CFakePointer& operator=(const CFakePointer&) = delete;

  bool IsOpen() const { return mDisplay != nullptr; }
  void MoveTo(CPoint point) { Send([&] { XTestFakeMotionEvent(mDisplay, -1, point.x, point.y, 0); }); }
  void Press() { Send([&] { XTestFakeButtonEvent(mDisplay, 1, True, 0); }); }
  void Release() { Send([&] { XTestFakeButtonEvent(mDisplay, 1, False, 0); }); }

private:
  template <class Event> void Send(Event event)
  {
    event();
    XSync(mDisplay, False);
    // Events a moment apart carry different server times, as a hand's do.
    usleep(30000);
  }

  Display* mDisplay;
};

bool IsGroupBox(CWnd& control)
{
  char name[32] = "";
  ::GetClassName(control.m_hWnd, name, int(sizeof name));
  return std::string(name) == WC_BUTTON && (control.GetStyle() & BS_TYPEMASK) == BS_GROUPBOX;
}

bool Differs(QRgb a, QRgb b)
{
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 60;
}

// What a control needs beside its text: a box's or a radio's indicator, a button's frame.
int Margin(QWidget* widget)
{
  if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget))
    return 18;
  return qobject_cast<QPushButton*>(widget) ? 6 : 0;
}

int InkIn(const QImage& picture, const CRect& rect, QRgb background)
{
  int ink = 0;
  for (int y = std::max(0, int(rect.top)); y < std::min(picture.height(), int(rect.bottom)); ++y)
    for (int x = std::max(0, int(rect.left)); x < std::min(picture.width(), int(rect.right)); ++x)
      ink += Differs(picture.pixel(x, y), background);
  return ink;
}

class ScreenCapturePagesOnScreenTest : public ScreenCapturePagesTest {
protected:
  // Shows the page, pictures it into the folder and checks what the picture shows.
  void Picture(CScreenCapturePage& page, const char* folder, const char* name)
  {
    SCOPED_TRACE(name);
    ShowPage(page);
    RunEvents(400);
    CRect shown;
    page.GetWindowRect(&shown);
    QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    QImage picture = screen.copy(shown.left, shown.top, shown.Width(), shown.Height());
    EXPECT_TRUE(picture.save(QString(folder) + "/" + name));
    EXPECT_EQ(CSize(picture.width(), picture.height()), Pixels(0, 0, kPageWidth, kPageHeight).Size());
    // Nothing stands in the page's top left corner.
    QRgb background = picture.pixel(2, 2);

    std::vector<CWnd*> groups, controls;
    for (CWnd* child = page.GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
      if (child->IsWindowVisible())
        (IsGroupBox(*child) ? groups : controls).push_back(child);
    for (CWnd* control : controls) {
      CRect rect = InParent(*control);
      SCOPED_TRACE(control->GetDlgCtrlID());
      // The template's texts are drawn, and whole: each fits its control beside a box's
      // indicator. What fields and lists show comes from the records, however long.
      QWidget* widget = WidgetOf(*control);
      CString text = TextOf(*control);
      bool fixedText = qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget);
      if (fixedText && !text.IsEmpty()) {
        EXPECT_GT(InkIn(picture, rect, background), 20) << text.Str();
        EXPECT_LE(widget->fontMetrics().horizontalAdvance(QString::fromUtf8(text.Str())) + Margin(widget), rect.Width())
            << text.Str();
      }
      // A control touching a group box lies inside its sides and bottom; those on its title
      // row may rise above its top.
      for (CWnd* group : groups) {
        CRect frame = InParent(*group), common;
        if (!common.IntersectRect(&frame, &rect))
          continue;
        EXPECT_GE(rect.left, frame.left) << TextOf(*group).Str();
        EXPECT_LE(rect.right, frame.right) << TextOf(*group).Str();
        EXPECT_LE(rect.bottom, frame.bottom) << TextOf(*group).Str();
      }
      for (CWnd* other : controls) {
        CRect otherRect = InParent(*other), common;
        // Controls that meet in dialog units may share a line of pixels, each edge rounded on its own.
        bool overlap = other != control && common.IntersectRect(&rect, &otherRect) && common.Width() > 1 &&
                       common.Height() > 1;
        EXPECT_FALSE(overlap) << "overlaps " << other->GetDlgCtrlID();
      }
    }
  }
};

// Runs in a child process that is a Qt client of a virtual display.
TEST_F(ScreenCapturePagesOnScreenTest, OnScreenChild)
{
  const char* folder = std::getenv(kScreenshotVariable);
  if (!folder)
    GTEST_SKIP() << "runs only as the child of ScreenCapturePagesOnScreenTest.PagesOnARealScreen";
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  mHost.MoveWindow(0, 0, 600, 400);
  mSetting.SetFilePath("/tmp/recording.avi");
  OpenPages();
  mSetting.SetCaptureAudio(true);

  mSetting.SetCapture(kCaptureRectangle);
  Picture(mFront, folder, kPictures[0]);
  mSetting.SetCapture(kCaptureWindow);
  Picture(mFront, folder, kPictures[1]);
  Picture(mVideo, folder, kPictures[2]);
  Picture(mAudio, folder, kPictures[3]);
  Picture(mHotKeys, folder, kPictures[4]);

  CFakePointer pointer;
  ASSERT_TRUE(pointer.IsOpen());
  // The picker takes the mouse when pressed and picks the window it is let go over.
  ShowPage(mFront);
  RunEvents(200);
  CRect picker, tab;
  Item(mFront, Front::kPickerId).GetWindowRect(&picker);
  mTab.GetWindowRect(&tab);
  CPoint overTab(tab.left + 10, tab.top + 4);
  pointer.MoveTo(picker.CenterPoint());
  pointer.Press();
  EXPECT_TRUE(RunUntil([&] { return ::GetCapture() == Item(mFront, Front::kPickerId).m_hWnd; }, 2000));
  pointer.MoveTo(CPoint(overTab.x + 20, overTab.y));
  pointer.MoveTo(overTab);
  RunEvents(200);
  pointer.Release();
  EXPECT_TRUE(RunUntil([&] { return mSetting.GetWindow() != nullptr; }, 2000));
  EXPECT_EQ(mSetting.GetWindow(), ::WindowFromPoint(overTab));

  // A click on the region button freezes the screen, where a rectangle is dragged out.
  mSetting.SetCapture(kCaptureRectangle);
  RunEvents(200);
  CRect region;
  Item(mFront, Front::kPickRegionId).GetWindowRect(&region);
  QTimer::singleShot(800, [&] {
    pointer.MoveTo(CPoint(500, 400));
    pointer.Press();
    pointer.MoveTo(CPoint(600, 450));
    pointer.MoveTo(CPoint(660, 464));
    pointer.Release();
  });
  pointer.MoveTo(region.CenterPoint());
  pointer.Press();
  pointer.Release();
  EXPECT_TRUE(RunUntil([&] { return mSetting.GetX() == 500; }, 5000));
  EXPECT_EQ(mSetting.GetY(), 400);
  EXPECT_EQ(mSetting.GetWidth(), 160);
  EXPECT_EQ(mSetting.GetHeight(), 64);
}

TEST_F(ScreenCapturePagesOnScreenTest, PagesOnARealScreen)
{
  XvfbServer server;
  if (server.Name().empty())
    GTEST_SKIP() << "Xvfb could not start here; the screen recorder's pages were only tested offscreen";
  std::string folder = std::string(QZ_BIN_DIR) + "/../tests";
  for (const char* name : kPictures)
    std::remove((folder + "/" + name).c_str());
  EXPECT_EQ(RunXcbChild(server.Name(), "ScreenCapturePagesOnScreenTest.OnScreenChild",
                        std::string(kScreenshotVariable) + "=" + folder),
            0);
  const CSize size = Pixels(0, 0, kPageWidth, kPageHeight).Size();
  for (const char* name : kPictures) {
    QImage picture(QString::fromStdString(folder + "/" + name));
    EXPECT_EQ(CSize(picture.width(), picture.height()), size) << name;
  }
}

}  // namespace
