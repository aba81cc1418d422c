/*
 * Tests a converter page with an input and an output column bound to one CVideoConverterSetting.
 * The input column and the output aspect ratio are kept in the setting's input file, while the
 * output container, size and frame rate are kept in the setting itself, so the controller has to
 * listen to both objects. Combos are entered through the host on each selection and edit, and the
 * size fields are committed with Enter. SetUp hands over the controls and fills a setting, but
 * leaves the binding to the tests.
 */
#include "CVideoConverterController.h"

#include "CImageInfo.h"
#include "CVideoConverterSetting.h"
#include "ControlHost.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Texts = std::vector<std::string>;

class VideoConverterControllerTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    mHost.Add(mInputContainer, false);
    mHost.Add(mOutputContainer, false);
    mHost.Add(mInputWidth);
    mHost.Add(mInputHeight);
    mHost.Add(mOutputWidth);
    mHost.Add(mOutputHeight);
    mHost.Add(mInputFrameRate, true);
    mHost.Add(mOutputFrameRate, true);
    mHost.Add(mInputAspectRatio, true);
    mHost.Add(mOutputAspectRatio, true);
    mController.SetSplitterTypeControls(&mInputContainer, &mOutputContainer);
    mController.SetSizeControls(&mInputWidth, &mInputHeight, &mOutputWidth, &mOutputHeight);
    mController.SetFrameRateControls(&mInputFrameRate, &mOutputFrameRate);
    mController.SetAspectRatioControls(&mInputAspectRatio, &mOutputAspectRatio);
    // The page enters a combo's value on each selection and each edit.
    mHost.onCommand = [this](CWnd* control, UINT code) {
      // Other notifications, such as the list opening or closing, must not enter a value.
      if (code != CBN_SELCHANGE && code != CBN_EDITCHANGE)
        return;
      if (control == &mInputContainer)
        mController.EnterInputSplitterType();
      else if (control == &mOutputContainer)
        mController.EnterOutputSplitterType();
      else if (control == &mInputFrameRate)
        mController.EnterInputFrameRate();
      else if (control == &mOutputFrameRate)
        mController.EnterOutputFrameRate();
      else if (control == &mInputAspectRatio)
        mController.EnterInputAspectRatio();
      else if (control == &mOutputAspectRatio)
        mController.EnterOutputAspectRatio();
    };
    // Each input value differs from its output counterpart, so exchanged columns would show. The
    // setting is filled before it is bound, which makes the binding itself responsible for the
    // first display.
    CConversionVideoFile& file = mSetting.GetInputFile();
    file.SetSplitterType(kSplitterAvi);
    file.SetWidth(720);
    file.SetHeight(480);
    file.SetFrameRate(29.97);
    file.SetInputAspectRatio(CImageInfo::kRatio4x3);
    file.SetOutputAspectRatio(1.85);
    mSetting.SetSplitterType(kSplitterWindowsMedia);
    mSetting.SetWidth(320);
    mSetting.SetHeight(240);
    mSetting.SetFrameRate(15.0);
  }
  // Some tests have unbound already, and null is then simply set once more.
  void TearDown() override { mController.SetSetting(nullptr); }

  CControlHost mHost;
  CComboBox mInputContainer;
  CComboBox mOutputContainer;
  CEntryField mInputWidth;
  CEntryField mInputHeight;
  CEntryField mOutputWidth;
  CEntryField mOutputHeight;
  CComboBox mInputFrameRate;
  CComboBox mOutputFrameRate;
  CComboBox mInputAspectRatio;
  CComboBox mOutputAspectRatio;
  CVideoConverterSetting mSetting;
  CVideoConverterController mController;
};

TEST_F(VideoConverterControllerTest, BindingFillsTheListsAndShowsBothColumns)
{
  mController.SetSetting(&mSetting);
  // Compares addresses: the controller works on the file inside the setting and not on a copy.
  EXPECT_EQ(&mSetting.GetInputFile(), mController.GetVideoFile());
  EXPECT_EQ((Texts{"Avi", "Mpeg", "Wmv", "QuickTime"}), Items(mInputContainer));
  // Mpeg is offered for input only, so from index 1 on the two container lists do not share their
  // indexes.
  EXPECT_EQ((Texts{"Avi", "Wmv", "QuickTime"}), Items(mOutputContainer));
  // Both columns use the same rates. Named ones carry their name beside the number, and the others
  // are written with two decimals.
  const Texts rates{"12.00", "15.00", "24 fps - Film", "25 fps - PAL", "29.97 fps - NTSC", "30.00", "50.00", "60.00"};
  EXPECT_EQ(rates, Items(mInputFrameRate));
  EXPECT_EQ(rates, Items(mOutputFrameRate));
  const Texts ratios{"4 x 3 - TV", "16 x 9 - Wide", "2.11", "2.35"};
  EXPECT_EQ(ratios, Items(mInputAspectRatio));
  EXPECT_EQ(ratios, Items(mOutputAspectRatio));

  EXPECT_STREQ("Avi", SelectedText(mInputContainer));
  EXPECT_STREQ("720", TextOf(mInputWidth));
  EXPECT_STREQ("480", TextOf(mInputHeight));
  EXPECT_STREQ("29.97 fps - NTSC", TextOf(mInputFrameRate));
  EXPECT_STREQ("4 x 3 - TV", TextOf(mInputAspectRatio));
  EXPECT_STREQ("Wmv", SelectedText(mOutputContainer));
  EXPECT_STREQ("320", TextOf(mOutputWidth));
  EXPECT_STREQ("240", TextOf(mOutputHeight));
  EXPECT_STREQ("15.00", TextOf(mOutputFrameRate));
  // 1.85 is no item of the list, so it stands in the edit field without a selection; that is why
  // the text is read and not the selected item.
  EXPECT_STREQ("1.85", TextOf(mOutputAspectRatio));
}

TEST_F(VideoConverterControllerTest, StoredContainersSelectTheirItemsOrNone)
{
  struct SCase {
    ESplitterType type;
    const char* input;
    const char* output;
  };
  // Wav and Mod are in neither list, so there is nothing to select for them. The MPEG types select
  // nothing even in the input list, which has an Mpeg item.
  const SCase cases[] = {
      {kSplitterAvi, "Avi", "Avi"},
      // MPEG is looked up by texts no item has.
      {kSplitterMpeg1, "", ""},
      {kSplitterMpeg2, "", ""},
      {kSplitterWindowsMedia, "Wmv", "Wmv"},
      {kSplitterWav, "", ""},
      {kSplitterQuickTime, "QuickTime", "QuickTime"},
      {kSplitterMod, "", ""},
  };
  for (const SCase& c : cases) {
    // A fresh setting for each row, with the same type in both columns.
    CVideoConverterSetting setting;
    setting.GetInputFile().SetSplitterType(c.type);
    setting.SetSplitterType(c.type);
    mController.SetSetting(&setting);
    EXPECT_STREQ(c.input, SelectedText(mInputContainer)) << c.type;
    EXPECT_STREQ(c.output, SelectedText(mOutputContainer)) << c.type;
    // The setting ends with this pass of the loop, so the controller has to let go of it here and
    // not in TearDown.
    mController.SetSetting(nullptr);
  }
}

TEST_F(VideoConverterControllerTest, TheUsersChoicesReachTheSettingAndItsFile)
{
  mController.SetSetting(&mSetting);
  UserSelect(mInputContainer, 1);
  // The one Mpeg item stands for two stored types, and choosing it gives the first of them.
  EXPECT_EQ(kSplitterMpeg1, mSetting.GetInputFile().GetSplitterType());
  UserSelect(mOutputContainer, 2);
  // Index 2 is QuickTime here, while in the input list it would be Wmv.
  EXPECT_EQ(kSplitterQuickTime, mSetting.GetSplitterType());
  UserSelect(mOutputContainer, 0);
  EXPECT_EQ(kSplitterAvi, mSetting.GetSplitterType());

  UserSelect(mOutputAspectRatio, 0);
  EXPECT_EQ(CImageInfo::kRatio4x3, mSetting.GetInputFile().GetOutputAspectRatio());
  // Each keystroke is entered; what the user types stays as typed.
  UserType(mOutputAspectRatio, "1.85");
  EXPECT_EQ(1.85, mSetting.GetInputFile().GetOutputAspectRatio());
  EXPECT_STREQ("1.85", TextOf(mOutputAspectRatio));
  // The record's own changes are shown in full.
  mSetting.GetInputFile().SetOutputAspectRatio(1.5);
  EXPECT_STREQ("1.50", TextOf(mOutputAspectRatio));
  UserSelect(mInputAspectRatio, 1);
  EXPECT_EQ(CImageInfo::kRatio16x9, mSetting.GetInputFile().GetInputAspectRatio());
  UserSelect(mInputAspectRatio, 3);
  EXPECT_EQ(2.35, mSetting.GetInputFile().GetInputAspectRatio());

  UserType(mOutputFrameRate, "25");
  EXPECT_EQ(25.0, mSetting.GetFrameRate());
  // 25 is also the PAL rate, but the text is not replaced by the preset's name, which would get in
  // the way of someone typing on, say to 25.5.
  EXPECT_STREQ("25", TextOf(mOutputFrameRate));
  UserType(mInputFrameRate, "12.5");
  EXPECT_EQ(12.5, mSetting.GetInputFile().GetFrameRate());
  EXPECT_STREQ("12.5", TextOf(mInputFrameRate));
  UserSelect(mInputFrameRate, 2);
  EXPECT_EQ(24.0, mSetting.GetInputFile().GetFrameRate());
}

TEST_F(VideoConverterControllerTest, SizesOutsideWhatASideCanBeAreRefused)
{
  mController.SetSetting(&mSetting);
  struct SCase {
    const char* typed;
    unsigned short input;
    // The writer keeps sides a multiple of 4.
    unsigned short output;
  };
  // The rows depend on their order: 70000 and -1 do not fit an unsigned short, so the 640 of the
  // first row stays. 65535 just fits, and the output side goes down to 4 x 16383 = 65532. A
  // leading blank is skipped. 1e9 is read up to the letter, as 1, which the input keeps while the
  // output is raised to 32.
  const SCase cases[] = {
      {"640", 640, 640}, {"70000", 640, 640}, {"-1", 640, 640}, {"65535", 65535, 65532}, {" 352", 352, 352},
      {"1e9", 1, 32},
  };
  for (const SCase& c : cases) {
    UserType(mInputWidth, c.typed);
    UserEnter(mInputWidth);
    EXPECT_EQ(c.input, mSetting.GetInputFile().GetWidth()) << c.typed;
    // After a refusal too, the field shows the stored number and not what was typed.
    EXPECT_STREQ(std::to_string(c.input).c_str(), TextOf(mInputWidth)) << c.typed;
    UserType(mOutputHeight, c.typed);
    UserEnter(mOutputHeight);
    EXPECT_EQ(c.output, mSetting.GetHeight()) << c.typed;
    EXPECT_STREQ(std::to_string(c.output).c_str(), TextOf(mOutputHeight)) << c.typed;
  }
  // The loop used one size field of each column; these entries cover the other two.
  UserType(mInputHeight, "576");
  UserEnter(mInputHeight);
  EXPECT_EQ(576, mSetting.GetInputFile().GetHeight());
  UserType(mOutputWidth, "800");
  UserEnter(mOutputWidth);
  EXPECT_EQ(800, mSetting.GetWidth());
}

TEST_F(VideoConverterControllerTest, ChangesOfTheSettingAndOfItsFileAreShown)
{
  mController.SetSetting(&mSetting);
  CConversionVideoFile& file = mSetting.GetInputFile();
  file.SetWidth(352);
  EXPECT_STREQ("352", TextOf(mInputWidth));
  file.SetHeight(288);
  EXPECT_STREQ("288", TextOf(mInputHeight));
  file.SetFrameRate(25.0);
  // Set from the record, 25 gets the preset's full text, unlike the same number typed by the user.
  EXPECT_STREQ("25 fps - PAL", TextOf(mInputFrameRate));
  file.SetInputAspectRatio(2.11);
  EXPECT_STREQ("2.11", TextOf(mInputAspectRatio));
  file.SetOutputAspectRatio(CImageInfo::kRatio16x9);
  EXPECT_STREQ("16 x 9 - Wide", TextOf(mOutputAspectRatio));
  mSetting.SetWidth(160);
  EXPECT_STREQ("160", TextOf(mOutputWidth));
  mSetting.SetHeight(120);
  EXPECT_STREQ("120", TextOf(mOutputHeight));
  mSetting.SetFrameRate(23.976);
  // Near the film rate of 24 but not equal to it, so it is shown as a number, rounded to two
  // decimals.
  EXPECT_STREQ("23.98", TextOf(mOutputFrameRate));

  // A new setting takes the listening with it, from its file too.
  CVideoConverterSetting other;
  // This setting ends with the test body, before TearDown runs, so it has to be unbound in the
  // test itself.
  mController.SetSetting(&other);
  file.SetWidth(100);
  mSetting.SetHeight(100);
  // Zero is the width of a fresh input file; if the old file were still heard, 100 would stand
  // here.
  EXPECT_STREQ("0", TextOf(mInputWidth));
  other.GetInputFile().SetWidth(200);
  EXPECT_STREQ("200", TextOf(mInputWidth));
  // The host is none of the controls handed to the controller, and the message is still answered
  // with TRUE.
  EXPECT_TRUE(mController.ListenToMessage(CEntryField::kEntryCommitted, &mHost, nullptr));
  // The owner unbinds before the setting goes.
  mController.SetSetting(nullptr);
}

}  // namespace
