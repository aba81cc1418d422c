/*
 * Checks how a slide's aspect ratio becomes a text, how it is chosen or typed in a combo, and how
 * it places the slide's picture in its frame. The fixture saves a small red bitmap, so one pixel
 * grabbed from the picture window tells whether that picture is shown. The controls are handed
 * over in SetUp and a slide is bound by each test. From then on changes of the slide or its image
 * file reach the window and the combo, until another slide or null is bound.
 */
#include "CSlideInfoController.h"

#include "ControlHost.h"

#include "CBitmapWindow.h"
#include "CEntryCombo.h"
#include "CSlideInfo.h"

#include <QDir>
#include <QImage>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <unistd.h>

namespace {

// Draws the window's widget into an image for reading pixels; a window without a widget gives an
// empty image.
QImage Grab(CWnd& window)
{
  QWidget* widget = WidgetOf(window);
  return widget ? widget->grab().toImage() : QImage();
}

TEST(CSlideInfoControllerTexts, AspectRatiosAndTheirTexts)
{
  CSlideInfoController controller;
  struct Case {
    double ratio;
    const char* text;
  };
  // A preset's text needs a close match: 1.3333 is only about 0.00003 below 4/3 and still comes
  // out as the number 1.33. Ratios without a preset text get two decimals, so 1.5 reads 1.50.
  for (Case c : {Case{4.0 / 3.0, "4 x 3 - TV"}, Case{16.0 / 9.0, "16 x 9 - Wide"}, Case{2.11, "2.11"},
                 Case{2.35, "2.35"}, Case{1.85, "1.85"}, Case{1.5, "1.50"}, Case{1.3333, "1.33"}, Case{0.0, "0.00"}})
    EXPECT_EQ(controller.GetAspectRatioText(c.ratio), c.text) << c.ratio;
}

// A slide in a panel with its picture window and aspect-ratio combo, the combo's choices
// forwarded as the slide info panel does.
class CSlideInfoControllerTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The process number keeps test runs that overlap in time from writing and removing the same
    // file.
    mPath = QDir::tempPath().toStdString() + "/qz-slide-info-" + std::to_string(getpid()) + ".bmp";
    QImage picture(40, 30, QImage::Format_RGB32);
    // One plain colour, so scaling the picture does not change what a pixel inside it reads.
    picture.fill(QColor(255, 0, 0));
    ASSERT_TRUE(picture.save(QString::fromStdString(mPath), "BMP"));
    ASSERT_TRUE(mPicture.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 200, 228, 420), &mHost, 11084));
    mHost.Add(mAspectRatio, true);
    mHost.onCommand = [this](CWnd* control, UINT code) {
      if (control == &mAspectRatio && code == CBN_SELCHANGE)
        mController.EnterAspectRatio();
    };
    mSlide.GetImageFile().SetFilePath(mPath.c_str());
    mSlide.SetAspectRatio(4.0 / 3.0);
    // No slide is bound here, which lets a test look at the controls before the binding.
    mController.SetControls(&mPicture, &mAspectRatio);
  }
  void TearDown() override { std::remove(mPath.c_str()); }
  // Brings the window's screen position back to the host's client area, the coordinates in which
  // CalculateImageRect gives its result.
  CRect PictureRect()
  {
    CRect rect;
    mPicture.GetWindowRect(&rect);
    mHost.ScreenToClient(&rect);
    return rect;
  }

  CControlHost mHost;
  std::string mPath;
  CBitmapWindow mPicture;
  CEntryCombo mAspectRatio;
  CSlideInfo mSlide;
  CSlideInfoController mController;
};

TEST_F(CSlideInfoControllerTest, ThePictureIsPlacedInTheFrameByItsAspectRatio)
{
  mController.SetSlideInfo(&mSlide);
  // The frame is 218 by 220 pixels at (10, 200).
  struct Case {
    double ratio;
    CRect placed;
  };
  // At 4:3 a width of 218 needs a height of 163.5, taken as 164. That leaves 56 of the 220 pixels,
  // half of them above, so the picture runs from 228 to 392.
  const CRect fourByThree(10, 228, 228, 392);
  // A document may carry a ratio that places nothing sensible: it is placed as 4:3.
  for (Case c : {Case{4.0 / 3.0, fourByThree}, Case{0.5, CRect(64, 200, 174, 420)},
                 Case{16.0 / 9.0, CRect(10, 248, 228, 371)}, Case{218.0 / 220.0, CRect(10, 200, 228, 420)},
                 Case{0.0, fourByThree}, Case{-2.0, fourByThree},
                 Case{std::numeric_limits<double>::quiet_NaN(), fourByThree},
                 Case{std::numeric_limits<double>::infinity(), fourByThree}}) {
    // A ratio below the frame's own, about 0.99, fills the height: 0.5 gives 110 by 220, centred
    // from 64 to 174. A larger one fills the width: 16:9 needs 122.6, taken as 123, and the odd
    // spare pixel goes below, giving 248 to 371.
    mSlide.SetAspectRatio(c.ratio);
    CRect rect;
    mController.CalculateImageRect(rect);
    EXPECT_EQ(rect, c.placed) << c.ratio;
    EXPECT_EQ(PictureRect(), c.placed) << "the picture window follows " << c.ratio;
  }
}

TEST_F(CSlideInfoControllerTest, TheComboFollowsTheSlideBothWays)
{
  EXPECT_FALSE(mAspectRatio.IsWindowEnabled()) << "disabled until a slide is bound";
  mController.SetSlideInfo(&mSlide);
  EXPECT_TRUE(mAspectRatio.IsWindowEnabled());
  EXPECT_EQ(Items(mAspectRatio), (std::vector<std::string>{"4 x 3 - TV", "16 x 9 - Wide", "2.11", "2.35"}));
  EXPECT_EQ(SelectedText(mAspectRatio), "4 x 3 - TV");

  UserSelect(mAspectRatio, mAspectRatio.FindStringExact(-1, "16 x 9 - Wide"));
  // Compared without tolerance: the choice has to store the ratio itself, not a number read from a
  // rounded text.
  EXPECT_EQ(mSlide.GetAspectRatio(), 16.0 / 9.0) << "exactly";

  mSlide.SetAspectRatio(1.85);
  EXPECT_EQ(TextOf(mAspectRatio), "1.85");
  // 1.85 is not in the list, so only the text changes and index 1 remains from the choice of 16 x
  // 9 above.
  EXPECT_EQ(mAspectRatio.GetCurSel(), 1) << "a typed value keeps the list selection";
  mSlide.SetAspectRatio(2.35);
  EXPECT_EQ(SelectedText(mAspectRatio), "2.35");

  // Typed text reaches the slide when the combo commits it.
  UserType(mAspectRatio, "1.5");
  EXPECT_EQ(mSlide.GetAspectRatio(), 2.35) << "not before Enter";
  UserEnter(mAspectRatio);
  EXPECT_EQ(mSlide.GetAspectRatio(), 1.5);
  EXPECT_EQ(TextOf(mAspectRatio), "1.50");
  // Read as a plain number this text would give 4, so it has to be recognised as the preset.
  UserType(mAspectRatio, "4 x 3 - TV");
  UserEnter(mAspectRatio);
  EXPECT_EQ(mSlide.GetAspectRatio(), 4.0 / 3.0);
}

TEST_F(CSlideInfoControllerTest, UnbindingEmptiesTheComboAndThePicture)
{
  mController.SetSlideInfo(&mSlide);
  // At 4:3 the picture window is 218 by 164, so this point lies near its middle.
  EXPECT_EQ(Grab(mPicture).pixelColor(100, 80), QColor(255, 0, 0));
  mController.SetSlideInfo(nullptr);
  EXPECT_EQ(mAspectRatio.GetCount(), 0);
  EXPECT_FALSE(mAspectRatio.IsWindowEnabled());
  EXPECT_NE(Grab(mPicture).pixelColor(100, 80), QColor(255, 0, 0)) << "a deleted slide's picture goes";
  mSlide.SetAspectRatio(2.11);
  EXPECT_EQ(mAspectRatio.GetCount(), 0) << "the slide is no longer heard";
}

TEST_F(CSlideInfoControllerTest, ANewPicturePathIsShown)
{
  CSlideInfo other;
  // The same ratio as in the fixture's slide, so the point looked at lies in the same place of the
  // picture.
  other.SetAspectRatio(4.0 / 3.0);
  mController.SetSlideInfo(&other);
  EXPECT_NE(Grab(mPicture).pixelColor(100, 80), QColor(255, 0, 0));
  // The path comes after the binding, so the picture has to appear from the image file's change
  // alone.
  other.GetImageFile().SetFilePath(mPath.c_str());
  EXPECT_EQ(Grab(mPicture).pixelColor(100, 80), QColor(255, 0, 0));
}

} // namespace
