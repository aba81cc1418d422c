/*
 * Exercises a controller that sits between a bound CVideoInfo and four controls, in both
 * directions. Changes to the record must show up in the controls, while a choice or a committed
 * text in the aspect ratio combo travels through the host's onCommand to the controller and into
 * the record. The fixture hands over the controls once, and the tests bind a record afterwards, so
 * binding is what first fills the texts.
 */
#include "CVideoInfoController.h"

#include "CVideoInfo.h"
#include "ControlHost.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

class VideoInfoControllerTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    mHost.Add(mWidth);
    mHost.Add(mHeight);
    mHost.Add(mFrameRate);
    mHost.Add(mAspectRatio, true);
    mController.SetControls(&mWidth, &mHeight, &mFrameRate, &mAspectRatio);
    mHost.onCommand = [this](CWnd* control, UINT code) {
      // Only a selection change is forwarded. Typed text therefore leaves the record alone until
      // Enter commits it.
      if (control == &mAspectRatio && code == CBN_SELCHANGE)
        mController.EnterAspectRatio();
    };
    mInfo.SetWidth(720);
    mInfo.SetHeight(480);
    mInfo.SetFrameRate(29.97);
    // 720 / 480 is 1.5, which matches no preset. It is also the value that ResetAspectRatio has to
    // bring back after a correction by the user.
    mInfo.SetOriginalAspectRatio(1.5);
  }
  void TearDown() override { mController.SetVideoInfo(nullptr); }

  CControlHost mHost;
  CStatic mWidth;
  CStatic mHeight;
  CStatic mFrameRate;
  CEntryCombo mAspectRatio;
  CVideoInfo mInfo;
  CVideoInfoController mController;
};

TEST_F(VideoInfoControllerTest, ThePictureIsShownAndTheListHasTheFourPresets)
{
  mController.SetVideoInfo(&mInfo);
  EXPECT_STREQ("720", TextOf(mWidth));
  EXPECT_STREQ("480", TextOf(mHeight));
  EXPECT_STREQ("29.97 fps - NTSC", TextOf(mFrameRate));
  // A ratio without a preset goes to the edit part.
  EXPECT_STREQ("1.50", TextOf(mAspectRatio));
  EXPECT_EQ(-1, mAspectRatio.GetCurSel());

  CVideoInfo other;
  other.SetFrameRate(12.0);
  other.SetAspectRatio(CImageInfo::kRatio16x9);
  // Binding back and forth must not add the presets again, so the list still has four entries
  // afterwards.
  mController.SetVideoInfo(&other);
  mController.SetVideoInfo(&mInfo);
  mController.SetVideoInfo(&other);
  EXPECT_EQ((Texts{"4 x 3 - TV", "16 x 9 - Wide", "2.11", "2.35"}), Items(mAspectRatio));
  EXPECT_STREQ("16 x 9 - Wide", SelectedText(mAspectRatio));
  EXPECT_STREQ("12.00", TextOf(mFrameRate));
  EXPECT_STREQ("0", TextOf(mWidth));
  // The local record dies at the end of this test, before TearDown runs, so it has to be unbound
  // here.
  mController.SetVideoInfo(nullptr);
}

TEST_F(VideoInfoControllerTest, ChangesOfTheInformationAreShown)
{
  mController.SetVideoInfo(&mInfo);
  mInfo.SetWidth(640);
  EXPECT_STREQ("640", TextOf(mWidth));
  mInfo.SetHeight(360);
  EXPECT_STREQ("360", TextOf(mHeight));
  mInfo.SetFrameRate(25.0);
  EXPECT_STREQ("25 fps - PAL", TextOf(mFrameRate));
  mInfo.SetAspectRatio(2.35);
  EXPECT_STREQ("2.35", SelectedText(mAspectRatio));
}

TEST_F(VideoInfoControllerTest, TheUserCorrectsTheAspectRatioAndResetsIt)
{
  mController.SetVideoInfo(&mInfo);
  UserSelect(mAspectRatio, 0);
  EXPECT_EQ(CImageInfo::kRatio4x3, mInfo.GetAspectRatio());
  UserSelect(mAspectRatio, 1);
  EXPECT_EQ(CImageInfo::kRatio16x9, mInfo.GetAspectRatio());

  UserType(mAspectRatio, "1.85");
  EXPECT_EQ(CImageInfo::kRatio16x9, mInfo.GetAspectRatio());
  UserEnter(mAspectRatio);
  EXPECT_EQ(1.85, mInfo.GetAspectRatio());
  EXPECT_STREQ("1.85", TextOf(mAspectRatio));

  mController.ResetAspectRatio();
  EXPECT_EQ(1.5, mInfo.GetAspectRatio());
  EXPECT_STREQ("1.50", TextOf(mAspectRatio));

  // A commit of the same value puts the record's text back.
  UserType(mAspectRatio, "1.5");
  UserEnter(mAspectRatio);
  EXPECT_STREQ("1.50", TextOf(mAspectRatio));
}

}  // namespace
