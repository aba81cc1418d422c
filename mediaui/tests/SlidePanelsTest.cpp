#include "CFilePathPanel.h"
#include "CPersistFile.h"
#include "CSlideInfo.h"
#include "CSlideInfoPanel.h"
#include "CSlideShow.h"
#include "ControlHost.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <string>
#include <unistd.h>

// Xlib comes last: its macros would clash with Qt's names.
#include "XcbChild.h"
#include "XvfbServer.h"

namespace {

const char kScreenshotVariable[] = "QZ_SLIDE_INFO_PANEL_PNG";

CRect InParent(CWnd* window)
{
  CRect rect;
  window->GetWindowRect(&rect);
  window->GetParent()->ScreenToClient(&rect);
  return rect;
}

bool ShowsColour(const QImage& image, QRgb colour)
{
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
        return true;
  return false;
}

// The panels as the main window holds them: created inside a shown top-level window.
class SlidePanelsTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    QzEnsureApplication();
    ASSERT_TRUE(mHost.CreateEx(0, nullptr, "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 760, 420, nullptr, nullptr));
    // Panels are made as children of the program's main window.
    if (!AfxGetApp()->m_pMainWnd)
      AfxGetApp()->m_pMainWnd = &mHost;
    mPicturePath = QDir::tempPath().toStdString() + "/qz-slide-panel-" + std::to_string(getpid()) + ".bmp";
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 0));
    ASSERT_TRUE(picture.save(QString::fromStdString(mPicturePath), "BMP"));
    mSlide.GetImageFile().SetFilePath(mPicturePath.c_str());
    mSlide.SetAspectRatio(4.0 / 3.0);
    mShow.SetSlideDuration(3.0);
  }
  void TearDown() override
  {
    mInfo.SetSlideInfo(nullptr);
    mInfo.SetSlideShow(nullptr);
    mFilePath.SetFile(nullptr);
    mInfo.DestroyWindow();
    mFilePath.DestroyWindow();
    if (AfxGetApp()->m_pMainWnd == &mHost)
      AfxGetApp()->m_pMainWnd = nullptr;
    mHost.DestroyWindow();
    std::remove(mPicturePath.c_str());
  }
  void ShowSlideInfo()
  {
    ASSERT_TRUE(mInfo.CreateInWindow(&mHost));
    mInfo.ShowWindow(SW_SHOW);
    mInfo.SetSlideShow(&mShow);
    mInfo.SetSlideInfo(&mSlide);
  }
  CComboBox& Combo(int id) { return *static_cast<CComboBox*>(mInfo.GetDlgItem(id)); }
  CButton& Button(int id) { return *static_cast<CButton*>(mInfo.GetDlgItem(id)); }

  CWnd mHost;
  CPersistFile mSoundTrack;
  CSlideInfoPanel mInfo;
  CFilePathPanel mFilePath{true};
  std::string mPicturePath;
  CSlideInfo mSlide;
  CSlideShow mShow;
};

// Enter and Escape in a panel's controls neither close nor hide it.
TEST_F(SlidePanelsTest, EnterAndEscapeDoNothingInAPanel)
{
  ShowSlideInfo();
  ASSERT_TRUE(mFilePath.CreateInWindow(&mHost));
  mFilePath.ShowWindow(SW_SHOW);
  for (CWnd* control : {mInfo.GetDlgItem(CSlideInfoPanel::kDurationCombo), mFilePath.GetDlgItem(CFilePathPanel::kPathField)}) {
    control->SetFocus();
    UserEnter(*control);
    UserEscape(*control);
    RunEvents(20);
  }
  EXPECT_TRUE(::IsWindow(mInfo.m_hWnd));
  EXPECT_TRUE(mInfo.IsWindowVisible());
  EXPECT_TRUE(::IsWindow(mFilePath.m_hWnd));
  EXPECT_TRUE(mFilePath.IsWindowVisible());
}

// Widening the file path panel widens its field and carries the browse button along; the
// label stays where it is.
TEST_F(SlidePanelsTest, FilePathPanelStretchesItsField)
{
  ASSERT_TRUE(mFilePath.CreateInWindow(&mHost));
  mFilePath.ShowWindow(SW_SHOW);
  mFilePath.MoveWindow(0, 0, 660, 27);
  CRect label = InParent(mFilePath.GetDlgItem(CFilePathPanel::kLabel));
  CRect field = InParent(mFilePath.GetDlgItem(CFilePathPanel::kPathField));
  CRect browse = InParent(mFilePath.GetDlgItem(CFilePathPanel::kBrowseButton));
  mFilePath.MoveWindow(0, 0, 760, 27);
  EXPECT_EQ(label, InParent(mFilePath.GetDlgItem(CFilePathPanel::kLabel)));
  CRect wider = InParent(mFilePath.GetDlgItem(CFilePathPanel::kPathField));
  EXPECT_EQ(field.left, wider.left);
  EXPECT_EQ(field.Width() + 100, wider.Width());
  browse.OffsetRect(100, 0);
  EXPECT_EQ(browse, InParent(mFilePath.GetDlgItem(CFilePathPanel::kBrowseButton)));

  // The label takes the program's text; the field shows and edits the bound file.
  mFilePath.SetText("Use Audio from:");
  CString text;
  mFilePath.GetDlgItem(CFilePathPanel::kLabel)->GetWindowText(text);
  EXPECT_STREQ(text, "Use Audio from:");
  mSoundTrack.SetFilePath("/music/track.wav");
  mFilePath.SetFile(&mSoundTrack);
  mFilePath.GetDlgItem(CFilePathPanel::kPathField)->GetWindowText(text);
  EXPECT_STREQ(text, "/music/track.wav");
}

// The panel's controls edit the bound slide's aspect ratio and the show's duration and
// automatic flag; unbound, the picture goes and the aspect ratio cannot be chosen.
TEST_F(SlidePanelsTest, SlideInfoPanelEditsTheSlideAndTheShow)
{
  ShowSlideInfo();
  CComboBox& aspect = Combo(CSlideInfoPanel::kAspectRatioCombo);
  UserSelect(aspect, aspect.FindStringExact(-1, "16 x 9 - Wide"));
  EXPECT_DOUBLE_EQ(16.0 / 9.0, mSlide.GetAspectRatio());

  CComboBox& duration = Combo(CSlideInfoPanel::kDurationCombo);
  UserSelect(duration, duration.FindStringExact(-1, "5"));
  EXPECT_EQ(5.0, mShow.GetSlideDuration());
  UserType(duration, "2.5");
  UserEnter(duration);
  EXPECT_EQ(2.5, mShow.GetSlideDuration());

  // Automatic spreads the slides over a sound track; the radios are checked by the show.
  mShow.GetInputFile().SetFilePath("/music/track.wav");
  UserClick(Button(CSlideInfoPanel::kAutomaticRadio));
  EXPECT_TRUE(mShow.GetAutoDuration());
  EXPECT_EQ(BST_CHECKED, Button(CSlideInfoPanel::kAutomaticRadio).GetCheck());
  EXPECT_EQ(BST_UNCHECKED, Button(CSlideInfoPanel::kManualRadio).GetCheck());
  UserClick(Button(CSlideInfoPanel::kManualRadio));
  EXPECT_FALSE(mShow.GetAutoDuration());
  EXPECT_EQ(BST_CHECKED, Button(CSlideInfoPanel::kManualRadio).GetCheck());

  CWnd* picture = mInfo.GetDlgItem(CSlideInfoPanel::kPicture);
  RunEvents(50);
  EXPECT_TRUE(ShowsColour(WidgetOf(*picture)->grab().toImage(), qRgb(255, 0, 0)));
  mInfo.SetSlideInfo(nullptr);
  RunEvents(50);
  EXPECT_FALSE(ShowsColour(WidgetOf(*picture)->grab().toImage(), qRgb(255, 0, 0)));
  EXPECT_FALSE(aspect.IsWindowEnabled());
}

// Runs in a child process that is a Qt client of a virtual display.
TEST_F(SlidePanelsTest, OnScreenChild)
{
  const char* screenshot = std::getenv(kScreenshotVariable);
  if (!screenshot)
    GTEST_SKIP() << "runs only as the child of SlidePanelsTest.SlideInfoPanelOnScreen";
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  mHost.MoveWindow(0, 0, 400, 400);
  ShowSlideInfo();
  // The template's size, 110 by 202 units.
  mInfo.MoveWindow(0, 0, 165, 328);
  RunEvents(500);
  CRect panel;
  mInfo.GetWindowRect(&panel);
  QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  ASSERT_FALSE(screen.isNull());
  EXPECT_TRUE(screen.copy(panel.left, panel.top, panel.Width(), panel.Height()).save(screenshot));
  // Controls stand where the template puts them, in pixels of 1.5 by 1.625 per unit.
  EXPECT_EQ(CPoint(14, 202), InParent(mInfo.GetDlgItem(CSlideInfoPanel::kAspectRatioCombo)).TopLeft());
  EXPECT_EQ(CPoint(14, 255), InParent(mInfo.GetDlgItem(CSlideInfoPanel::kManualRadio)).TopLeft());
  EXPECT_EQ(CPoint(14, 276), InParent(mInfo.GetDlgItem(CSlideInfoPanel::kAutomaticRadio)).TopLeft());
  EXPECT_EQ(CPoint(14, 299), InParent(mInfo.GetDlgItem(CSlideInfoPanel::kDurationCombo)).TopLeft());
}

TEST_F(SlidePanelsTest, SlideInfoPanelOnScreen)
{
  XvfbServer server;
  if (server.Name().empty())
    GTEST_SKIP() << "Xvfb could not start here; the slide info panel was only tested offscreen";
  std::string screenshot = std::string(QZ_BIN_DIR) + "/../tests/slide-info-panel.png";
  std::remove(screenshot.c_str());
  EXPECT_EQ(RunXcbChild(server.Name(), "SlidePanelsTest.OnScreenChild",
                        std::string(kScreenshotVariable) + "=" + screenshot),
            0);
  QImage picture(QString::fromStdString(screenshot));
  EXPECT_EQ(picture.size(), QSize(165, 328));
}

} // namespace
