/*
 * Tests the controls for a slide show's duration: a combo of whole numbers that also takes typed
 * values, and two radio buttons for manual and automatic duration. The host turns selections and
 * clicks into the controller's Enter calls, which write to the bound CSlideShow, and changes of
 * the show come back to the controls. Whether automatic can be chosen hangs on the path of the
 * show's input file. SetUp hands over the controls, and each test binds a show.
 */
#include "CSlideShowController.h"

#include "ControlHost.h"

#include "CEntryCombo.h"
#include "CSlideShow.h"

#include <gtest/gtest.h>

namespace {

// The slide info panel's duration controls, forwarded as the panel does.
class CSlideShowControllerTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // With this style a click does not move the check mark by itself, so the marks the tests see
    // have to be set in code.
    mHost.Add(mAutomatic, BS_RADIOBUTTON);
    mHost.Add(mManual, BS_RADIOBUTTON);
    mHost.Add(mDuration, true);
    // Other notifications of the combo fall through here, so a typed duration has to reach the
    // controller by another way, on Enter.
    mHost.onCommand = [this](CWnd* control, UINT code) {
      if (control == &mDuration && code == CBN_SELCHANGE)
        mController.EnterDuration();
      else if (control == &mManual && code == BN_CLICKED)
        mController.EnterManualDuration();
      else if (control == &mAutomatic && code == BN_CLICKED)
        mController.EnterAutoDuration();
    };
    mController.SetControls(&mAutomatic, &mManual, &mDuration);
  }

  CControlHost mHost;
  CButton mAutomatic;
  CButton mManual;
  CEntryCombo mDuration;
  CSlideShow mShow;
  CSlideShowController mController;
};

TEST_F(CSlideShowControllerTest, DurationsShowAsPresetsOrTwoDecimals)
{
  mController.SetSlideShow(&mShow);
  // The presets stand at indexes 0 to 7, so a whole duration from 1 to 8 is found one below its
  // value.
  EXPECT_EQ(Items(mDuration), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
  struct Case {
    double duration;
    int selected;
    const char* text;
  };
  // The rows depend on their order. From 3.25 on no preset matches, so two decimals are shown and
  // the selection stays at 7, where 8.0 left it. 9.0 is whole but not in the list, hence 9.00.
  for (Case c : {Case{3.0, 2, "3"}, Case{1.0, 0, "1"}, Case{8.0, 7, "8"}, Case{3.25, 7, "3.25"}, Case{2.5, 7, "2.50"},
                 Case{1.0 / 3.0, 7, "0.33"}, Case{9.0, 7, "9.00"}}) {
    mShow.SetSlideDuration(c.duration);
    EXPECT_EQ(mDuration.GetCurSel(), c.selected) << c.duration;
    EXPECT_EQ(TextOf(mDuration), c.text) << c.duration;
  }
}

TEST_F(CSlideShowControllerTest, ChosenAndTypedDurationsReachTheShow)
{
  mController.SetSlideShow(&mShow);
  UserSelect(mDuration, mDuration.FindStringExact(-1, "5"));
  EXPECT_EQ(mShow.GetSlideDuration(), 5.0);

  UserType(mDuration, "2");
  UserEnter(mDuration);
  EXPECT_EQ(mShow.GetSlideDuration(), 2.0);
  // A typed text equal to a preset ends up as that item's selection.
  EXPECT_EQ(SelectedText(mDuration), "2");
  UserType(mDuration, "2.75");
  UserEnter(mDuration);
  EXPECT_EQ(mShow.GetSlideDuration(), 2.75);

  // Refused entries put the show's duration back.
  for (const char* refused : {"0", "long", "0.02", "-3"}) {
    // 2.75 stands from the entry above. Besides zero, negative numbers and plain words, 0.02 is
    // refused too, so the smallest duration taken lies above it.
    UserType(mDuration, refused);
    UserEnter(mDuration);
    EXPECT_EQ(mShow.GetSlideDuration(), 2.75) << refused;
    EXPECT_EQ(TextOf(mDuration), "2.75") << refused;
  }
}

TEST_F(CSlideShowControllerTest, AutomaticIsOfferedOnlyWithASoundTrack)
{
  mController.SetSlideShow(&mShow);
  EXPECT_FALSE(mAutomatic.IsWindowEnabled());
  EXPECT_TRUE(mManual.IsWindowEnabled());
  EXPECT_EQ(mManual.GetCheck(), BST_CHECKED);
  // The button is disabled at this point, so the click must leave the flag alone.
  UserClick(mAutomatic);
  EXPECT_FALSE(mShow.GetAutoDuration());

  // The button follows a change of the input file, an object inside the show, so the controller
  // has to listen to that as well.
  mShow.GetInputFile().SetFilePath("/music/track.wav");
  EXPECT_TRUE(mAutomatic.IsWindowEnabled());
  EXPECT_FALSE(mShow.GetAutoDuration()) << "the flag stays as it was";
  UserClick(mAutomatic);
  EXPECT_TRUE(mShow.GetAutoDuration());
  EXPECT_EQ(mAutomatic.GetCheck(), BST_CHECKED);
  EXPECT_EQ(mManual.GetCheck(), BST_UNCHECKED);
  EXPECT_FALSE(mDuration.IsWindowEnabled()) << "the duration is computed";
  mShow.SetSlideDuration(4.0);
  EXPECT_EQ(SelectedText(mDuration), "4") << "and still shown";

  UserClick(mManual);
  EXPECT_FALSE(mShow.GetAutoDuration());
  EXPECT_TRUE(mDuration.IsWindowEnabled());
  // Manual is chosen before the path is emptied, so just the enabling of the button is tested
  // here.
  mShow.GetInputFile().SetFilePath("");
  EXPECT_FALSE(mAutomatic.IsWindowEnabled());
}

TEST_F(CSlideShowControllerTest, ANewShowIsShownAndTheOldOneNoLongerHeard)
{
  CSlideShow other;
  other.SetSlideDuration(6.0);
  other.GetInputFile().SetFilePath("/music/other.wav");
  // Bound first, so that there is an earlier binding for the next call to end.
  mController.SetSlideShow(&mShow);
  mController.SetSlideShow(&other);
  EXPECT_EQ(SelectedText(mDuration), "6");
  EXPECT_TRUE(mAutomatic.IsWindowEnabled());
  // If the old show were still heard, these two changes would select 1 and disable the automatic
  // button.
  mShow.SetSlideDuration(1.0);
  mShow.GetInputFile().SetFilePath("");
  EXPECT_EQ(SelectedText(mDuration), "6");
  EXPECT_TRUE(mAutomatic.IsWindowEnabled());
}

} // namespace
