/*
 * Checks which controls a video writer setting shows and how edits reach it. The container decides
 * the layout: AVI brings up compressor, audio and size controls, while Windows Media Video leaves
 * only the profile list. Selections and clicks pass through the host's onCommand to the
 * controller, which updates the bound setting, and the setting's changes return to the controls.
 * Expected lists are built from the catalogue, so they follow whatever it offers.
 */
#include "CVideoSettingController.h"

#include "CVideoWriterSetting.h"
#include "CWmProfile.h"
#include "CatalogueEnvironment.h"
#include "AudioSettingControls.h"
#include "ControlHost.h"
#include "UFilterUtils.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

class VideoSettingControllerTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    mAudio.Place(mHost, mController);
    for (CStatic* label : {&mVideoTypeLabel, &mProfileLabel})
      mHost.Add(*label);
    for (CComboBox* combo : {&mVideoType, &mProfile})
      mHost.Add(*combo, false);
    mHost.Add(mResize, BS_AUTOCHECKBOX);
    for (CButton* button : {&mCompressorSettings, &mAudioTypeButton, &mSizeText})
      mHost.Add(*button, BS_PUSHBUTTON);
    mController.SetVideoTypeControls(&mVideoTypeLabel, &mVideoType, &mCompressorSettings);
    mController.SetAudioTypeButton(&mAudioTypeButton);
    mController.SetResizeControls(&mResize, &mSizeText);
    mController.SetProfileControls(&mProfileLabel, &mProfile);
    // Only the container, compressor, profile and resize controls are routed here; this handler
    // passes on nothing from the audio controls.
    mHost.onCommand = [this](CWnd* control, UINT code) {
      if (control == &mContainer && code == CBN_SELCHANGE)
        mController.EnterSplitterType();
      else if (control == &mVideoType && code == CBN_SELCHANGE)
        mController.EnterVideoType();
      else if (control == &mProfile && code == CBN_SELCHANGE)
        mController.EnterProfile();
      else if (control == &mResize && code == BN_CLICKED)
        mController.EnterVideoResize();
    };
    // The setting is filled but not yet bound; the tests bind it themselves, and TearDown unbinds
    // it again.
    mSetting.SetSplitterType(kSplitterAvi);
    mSetting.SetVideoType(kVideoMsVideo1);
    mSetting.SetWidth(640);
    mSetting.SetHeight(480);
    mSetting.SetFrameRate(29.97);
  }
  void TearDown() override { mController.SetVideoSetting(nullptr); }

  // Every control but the container's, in a fixed order.
  std::vector<bool> Visible() const
  {
    // The order is part of the contract with the tests, which compare by position: 7 and 8 are the
    // bits label and combo, 15 and 16 the profile label and combo. The compressor's settings
    // button is left out because it depends on the chosen compressor, and is checked on its own.
    std::vector<bool> shown;
    for (const CWnd* window : std::initializer_list<const CWnd*>{
             &mVideoTypeLabel, &mVideoType, &mAudioTypeLabel, &mAudioType, &mAudioTypeButton, &mSampleRateLabel,
             &mSampleRate, &mBitsLabel, &mBits, &mStereo, &mMono, &mBitrateLabel, &mBitrate, &mResize, &mSizeText,
             &mProfileLabel, &mProfile})
      shown.push_back(Shown(*window));
    return shown;
  }

  CControlHost mHost;
  SAudioSettingControls mAudio;
  // These references must stay below mAudio, since members are initialised in the order of
  // declaration and they bind to its parts.
  CStatic& mAudioTypeLabel = mAudio.audioTypeLabel;
  CStatic& mSampleRateLabel = mAudio.sampleRateLabel;
  CStatic& mBitsLabel = mAudio.bitsLabel;
  CStatic& mBitrateLabel = mAudio.bitrateLabel;
  CComboBox& mContainer = mAudio.container;
  CComboBox& mAudioType = mAudio.audioType;
  CComboBox& mSampleRate = mAudio.sampleRate;
  CComboBox& mBits = mAudio.bits;
  CComboBox& mBitrate = mAudio.bitrate;
  CButton& mStereo = mAudio.stereo;
  CButton& mMono = mAudio.mono;
  CStatic mVideoTypeLabel, mProfileLabel;
  CComboBox mVideoType, mProfile;
  CButton mResize, mCompressorSettings, mAudioTypeButton, mSizeText;
  CVideoWriterSetting mSetting;
  CVideoSettingController mController;
};

TEST_F(VideoSettingControllerTest, AviShowsTheCompressorAndTheSize)
{
  mController.SetVideoSetting(&mSetting);
  EXPECT_EQ((Texts{"AVI", "Windows Media Video"}), Items(mContainer));
  EXPECT_STREQ("AVI", SelectedText(mContainer));
  Texts types;
  for (int i = 0; i < Catalogue().GetVideoTypeCount(); ++i)
    types.push_back(Catalogue().GetVideoName(i).Str());
  EXPECT_EQ(types, Items(mVideoType));
  EXPECT_STREQ("Microsoft Video 1", SelectedText(mVideoType));
  // The box is the opposite of GetUseOriginal: checked means that the setting's own size is used,
  // so the first click below turns the original size on.
  EXPECT_EQ(BST_CHECKED, mResize.GetCheck());
  EXPECT_STREQ("640 x 480, 29.97fps", TextOf(mSizeText));
  // Everything but the resolution (PCM's sizes bring it back) and the profile.
  std::vector<bool> visible = Visible();
  // The two bits entries are expected only if the combo has something to offer, so the test holds
  // for either outcome.
  EXPECT_EQ((std::vector<bool>{true, true, true, true, true, true, true, mBits.GetCount() > 0,
                               mBits.GetCount() > 0, true, true, true, true, true, true, false, false}),
            visible);

  // Using the original size hides the size text; the user's click reaches the setting.
  UserClick(mResize);
  EXPECT_TRUE(mSetting.GetUseOriginal());
  EXPECT_FALSE(Shown(mSizeText));
  UserClick(mResize);
  EXPECT_FALSE(mSetting.GetUseOriginal());
  EXPECT_TRUE(Shown(mSizeText));
  mSetting.SetWidth(320);
  EXPECT_STREQ("320 x 480, 29.97fps", TextOf(mSizeText));
  // The rate in this text has two decimals and no preset name, so 15.0 reads 15.00.
  mSetting.SetFrameRate(15.0);
  EXPECT_STREQ("320 x 480, 15.00fps", TextOf(mSizeText));
}

TEST_F(VideoSettingControllerTest, TheSettingsButtonIsShownForACompressorWithADialog)
{
  mController.SetVideoSetting(&mSetting);
  // The combo lists the compressors in catalogue order, so one index serves both. The last check
  // in the loop makes sure that the setting's answer to the change does not move the selection.
  for (int i = 0; i < mVideoType.GetCount(); ++i) {
    UserSelect(mVideoType, i);
    EVideoType type = Catalogue().GetVideoType(i);
    EXPECT_EQ(type, mSetting.GetVideoType()) << i;
    EXPECT_EQ(UFilterUtils::HasSettingDialog(type), Shown(mCompressorSettings)) << i;
    EXPECT_EQ(i, mVideoType.GetCurSel());
  }
}

TEST_F(VideoSettingControllerTest, WindowsMediaVideoShowsOnlyTheProfiles)
{
  mController.SetVideoSetting(&mSetting);
  // Entry 1 is Windows Media Video and entry 0 is AVI, as the first test's list shows.
  UserSelect(mContainer, 1);
  EXPECT_EQ(kSplitterWindowsMedia, mSetting.GetSplitterType());
  std::vector<bool> visible = Visible();
  std::vector<bool> expected(17, false);
  expected[15] = expected[16] = true;
  EXPECT_EQ(expected, visible);
  EXPECT_FALSE(Shown(mCompressorSettings));

  Texts profiles;
  // Only profiles with both sound and picture are offered. A position in the combo is therefore
  // one in this filtered list and may differ from the catalogue's index.
  for (int i = 0; i < Catalogue().GetProfileCount(); ++i) {
    CWmProfile* profile = Catalogue().GetProfile(i);
    if (profile->HasAudio() && profile->HasVideo())
      profiles.push_back(profile->GetName().Str());
  }
  EXPECT_EQ(profiles, Items(mProfile));
  // Needs at least three such profiles in the catalogue. The setting keeps the profile by name,
  // and setting another name must move the selection back to its entry.
  UserSelect(mProfile, 2);
  EXPECT_STREQ(profiles[2].c_str(), mSetting.GetProfile());
  mSetting.SetProfile(profiles[0].c_str());
  EXPECT_EQ(0, mProfile.GetCurSel());

  // Going back to AVI must undo the switch in both directions, showing the compressor again and
  // hiding the profiles.
  UserSelect(mContainer, 0);
  EXPECT_EQ(kSplitterAvi, mSetting.GetSplitterType());
  EXPECT_TRUE(Shown(mVideoType));
  EXPECT_FALSE(Shown(mProfile));
}

}  // namespace
