/*
 * Checks the two-way link between a CVideoOutput and the controls that edit it, along with the
 * texts used for rates and ratios. User actions reach the controller through the host's onCommand,
 * which picks an Enter method by control and notification code. The controller writes to the
 * record, and the record's changes come back to the controls. Most cases look at both ends,
 * because a value may be refused, adjusted or reformatted on the way.
 */
#include "CVideoOutputController.h"

#include "ControlHost.h"

#include "CEntryCombo.h"
#include "CEntryField.h"
#include "CVideoOutput.h"

#include <gtest/gtest.h>

namespace {

TEST(CVideoOutputControllerTexts, FrameRatesAndTheirTexts)
{
  // The text functions work on a controller that has neither controls nor an output.
  CVideoOutputController controller;
  struct Case {
    double rate;
    const char* text;
  };
  // A named text needs the preset's own value: 29.97 gives the NTSC text, but 29.970001 falls back
  // to two decimals and reads 29.97. In the same way 23.976 is rounded to 23.98 and does not
  // become the film rate.
  for (Case c : {Case{24.0, "24 fps - Film"}, Case{25.0, "25 fps - PAL"}, Case{29.97, "29.97 fps - NTSC"},
                 Case{12.0, "12.00"}, Case{30.0, "30.00"}, Case{23.976, "23.98"}, Case{29.970001, "29.97"}})
    EXPECT_EQ(controller.GetFrameRateText(c.rate), c.text) << c.rate;
  EXPECT_EQ(controller.GetAspectRatioText(16.0 / 9.0), "16 x 9 - Wide");
}

// The video codec panel's output controls, forwarded as the panel does.
class CVideoOutputControllerTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    mHost.Add(mKeepSize, BS_AUTOCHECKBOX);
    mHost.Add(mWidthLabel);
    mHost.Add(mWidth);
    mHost.Add(mHeightLabel);
    mHost.Add(mHeight);
    mHost.Add(mKeepFrameRate, BS_AUTOCHECKBOX);
    mHost.Add(mFrameRateLabel);
    mHost.Add(mFrameRate, true);
    mHost.Add(mAspectRatio, true);
    mHost.Add(mScaling, false);
    mHost.Add(mRegulate, BS_AUTOCHECKBOX);
    // The rate and ratio combos report typing and selecting separately, and the two go to
    // different methods. This lets typing update the record without the text being reformatted.
    // Scaling is only ever selected, so it has one route.
    mHost.onCommand = [this](CWnd* control, UINT code) {
      if (code == BN_CLICKED && control == &mKeepSize)
        mController.EnterKeepSize();
      else if (code == BN_CLICKED && control == &mKeepFrameRate)
        mController.EnterKeepFrameRate();
      else if (code == BN_CLICKED && control == &mRegulate)
        mController.EnterRegulateTimecode();
      else if (code == CBN_SELCHANGE && control == &mFrameRate)
        mController.EnterFrameRate();
      else if (code == CBN_EDITCHANGE && control == &mFrameRate)
        mController.EnterFrameRateByEditing();
      else if (code == CBN_SELCHANGE && control == &mAspectRatio)
        mController.EnterAspectRatio();
      else if (code == CBN_EDITCHANGE && control == &mAspectRatio)
        mController.EnterAspectRatioByEditing();
      else if (code == CBN_SELCHANGE && control == &mScaling)
        mController.EnterScaling();
    };
    mController.SetControls(&mKeepSize, &mWidth, &mHeight, &mKeepFrameRate, &mFrameRate, &mAspectRatio, &mScaling,
                            &mRegulate);
    mController.SetStatics(&mWidthLabel, &mHeightLabel, &mFrameRateLabel);
    // The record is filled before it is bound, so the first display comes from binding alone.
    // Scaling and timecode regulation are left as the record sets them, which the first test
    // expects to be Letter Box and checked.
    mOutput.SetWidth(320);
    mOutput.SetHeight(240);
    mOutput.SetFrameRate(29.97);
    mOutput.SetAspectRatio(4.0 / 3.0);
    mController.SetVideoOutput(&mOutput);
  }

  CControlHost mHost;
  CButton mKeepSize;
  CStatic mWidthLabel;
  CEntryField mWidth;
  CStatic mHeightLabel;
  CEntryField mHeight;
  CButton mKeepFrameRate;
  CStatic mFrameRateLabel;
  CEntryCombo mFrameRate;
  CEntryCombo mAspectRatio;
  CEntryCombo mScaling;
  CButton mRegulate;
  CVideoOutput mOutput;
  // Declared last and so destroyed first, while the output and the controls it was given still
  // exist. This fixture has no TearDown that unbinds, so the order matters.
  CVideoOutputController mController;
};

TEST_F(CVideoOutputControllerTest, TheCombosHoldThePresetsAndShowTheOutput)
{
  EXPECT_EQ(Items(mFrameRate), (std::vector<std::string>{"12.00", "15.00", "24 fps - Film", "25 fps - PAL",
                                                            "29.97 fps - NTSC", "30.00", "50.00", "60.00"}));
  EXPECT_EQ(Items(mScaling), (std::vector<std::string>{"Scale to Fit", "Letter Box", "Pan and Scan"}));
  EXPECT_EQ(SelectedText(mFrameRate), "29.97 fps - NTSC");
  EXPECT_EQ(SelectedText(mAspectRatio), "4 x 3 - TV");
  EXPECT_EQ(SelectedText(mScaling), "Letter Box");
  EXPECT_EQ(TextOf(mWidth), "320");
  EXPECT_EQ(TextOf(mHeight), "240");
  EXPECT_EQ(mRegulate.GetCheck(), BST_CHECKED);

  // 23.976 is not in the list, so only the text is compared. The next rate, 30.0, is an entry and
  // must be selected.
  mOutput.SetFrameRate(23.976);
  EXPECT_EQ(TextOf(mFrameRate), "23.98");
  mOutput.SetFrameRate(30.0);
  EXPECT_EQ(SelectedText(mFrameRate), "30.00");
  mOutput.SetAspectRatio(16.0 / 9.0);
  EXPECT_EQ(SelectedText(mAspectRatio), "16 x 9 - Wide");
  mOutput.SetRegulateTimecode(false);
  EXPECT_EQ(mRegulate.GetCheck(), BST_UNCHECKED);
  mOutput.SetWidth(640);
  EXPECT_EQ(TextOf(mWidth), "640");
}

TEST_F(CVideoOutputControllerTest, ScalingsByTextAndValue)
{
  struct Case {
    const char* text;
    TVideoScaling scaling;
  };
  for (Case c : {Case{"Scale to Fit", kScaleToFit}, Case{"Pan and Scan", kPanAndScan}, Case{"Letter Box", kLetterbox}}) {
    UserSelect(mScaling, mScaling.FindStringExact(-1, c.text));
    EXPECT_EQ(mOutput.GetScaling(), c.scaling) << c.text;
    // The user's choice has already put the value into the record. Going through kScaleToFit first
    // makes the next call a real change for the other two scalings, so their selection must come
    // from the record.
    mOutput.SetScaling(kScaleToFit);
    mOutput.SetScaling(c.scaling);
    EXPECT_EQ(SelectedText(mScaling), c.text);
  }
  // Letter Box is the last case of the loop, so it is the selection that has to survive.
  mOutput.SetScaling(TVideoScaling(7));
  EXPECT_EQ(SelectedText(mScaling), "Letter Box") << "a value outside the table leaves the selection";
}

TEST_F(CVideoOutputControllerTest, TypingARateIsNotRewrittenUnderTheCursor)
{
  // Every edit is stored at once, but the text stays as typed. If "1" were turned into "1.00"
  // here, the user could not simply go on to "15". Enter is what brings the formatted "15.00".
  UserType(mFrameRate, "1");
  EXPECT_EQ(mOutput.GetFrameRate(), 1.0);
  EXPECT_EQ(TextOf(mFrameRate), "1");
  UserType(mFrameRate, "15");
  EXPECT_EQ(mOutput.GetFrameRate(), 15.0);
  EXPECT_EQ(TextOf(mFrameRate), "15");
  UserEnter(mFrameRate);
  EXPECT_EQ(mOutput.GetFrameRate(), 15.0);
  EXPECT_EQ(TextOf(mFrameRate), "15.00");
  EXPECT_EQ(SelectedText(mFrameRate), "15.00");

  UserSelect(mFrameRate, mFrameRate.FindStringExact(-1, "24 fps - Film"));
  EXPECT_EQ(mOutput.GetFrameRate(), 24.0);
  UserType(mFrameRate, "29.97 fps - NTSC");
  EXPECT_EQ(mOutput.GetFrameRate(), 29.97);
  UserType(mFrameRate, "25 FPS - PAL");
  EXPECT_EQ(mOutput.GetFrameRate(), 25.0) << "the leading number of a text that is no preset's";

  UserType(mAspectRatio, "1.8");
  EXPECT_EQ(mOutput.GetAspectRatio(), 1.8);
  UserType(mAspectRatio, "1.85");
  EXPECT_EQ(TextOf(mAspectRatio), "1.85");
  UserEnter(mAspectRatio);
  EXPECT_EQ(mOutput.GetAspectRatio(), 1.85);
  UserType(mAspectRatio, "2");
  UserEnter(mAspectRatio);
  EXPECT_EQ(TextOf(mAspectRatio), "2.00");
}

TEST_F(CVideoOutputControllerTest, SizesOutsideSixteenBitsAreRefused)
{
  struct Case {
    const char* typed;
    unsigned short stored;
    const char* shown;
  };
  // The rows build on each other: the first stores 400, and the next three must leave it there.
  // Cut to sixteen bits, 70000 would become 4464 and -1 would become 65535. Text without a number
  // is not refused but ends at 32, and 402 is stored as 404, so the field must show the record's
  // value and not the typed one.
  for (Case c : {Case{"400", 400, "400"}, Case{"70000", 400, "400"}, Case{"-1", 400, "400"},
                 Case{"99999999999999999999", 400, "400"}, Case{"wide", 32, "32"}, Case{"402", 404, "404"}}) {
    UserType(mWidth, c.typed);
    UserEnter(mWidth);
    EXPECT_EQ(mOutput.GetWidth(), c.stored) << c.typed;
    EXPECT_EQ(TextOf(mWidth), c.shown) << c.typed;
  }
  // One more than sixteen bits can hold; cut off, it would become 0.
  UserType(mHeight, "65536");
  UserEnter(mHeight);
  EXPECT_EQ(mOutput.GetHeight(), 240);
  EXPECT_EQ(TextOf(mHeight), "240");
}

TEST_F(CVideoOutputControllerTest, KeepingSizeOrRateHidesTheirFields)
{
  UserClick(mKeepSize);
  EXPECT_TRUE(mOutput.GetKeepSize());
  // The casts give the braced list a single element type, which the loop needs to deduce it.
  for (CWnd* hidden : {static_cast<CWnd*>(&mWidthLabel), static_cast<CWnd*>(&mWidth),
                       static_cast<CWnd*>(&mHeightLabel), static_cast<CWnd*>(&mHeight)})
    EXPECT_FALSE(hidden->IsWindowVisible());
  // The width changes while its field is hidden, and the field must show 720 once it is visible
  // again. Clearing the flag on the record must also clear the check box.
  mOutput.SetWidth(720);
  mOutput.SetKeepSize(false);
  EXPECT_EQ(mKeepSize.GetCheck(), BST_UNCHECKED);
  EXPECT_TRUE(mWidth.IsWindowVisible());
  EXPECT_TRUE(mHeightLabel.IsWindowVisible());
  EXPECT_EQ(TextOf(mWidth), "720");

  UserClick(mKeepFrameRate);
  EXPECT_TRUE(mOutput.GetKeepFrameRate());
  EXPECT_FALSE(mFrameRate.IsWindowVisible());
  EXPECT_FALSE(mFrameRateLabel.IsWindowVisible());
  UserClick(mKeepFrameRate);
  EXPECT_TRUE(mFrameRate.IsWindowVisible());

  UserClick(mRegulate);
  EXPECT_FALSE(mOutput.GetRegulateTimecode());
}

} // namespace
