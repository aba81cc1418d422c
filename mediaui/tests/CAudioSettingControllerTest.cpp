/*
 * Drives CAudioSettingController with real combo boxes, radios and a path field and checks both
 * directions: what the user picks reaches the CAudioWriterSetting, and what changes in the setting
 * reaches the controls. The fixture's host plays the page and turns selections and clicks into the
 * controller's Enter calls. The container decides which groups of controls are shown; the audio
 * type, rate, channels and resolution then narrow what the lists offer. Some expected lists are
 * computed from the catalogue the controller's lists are compared with, others are fixed tables.
 */
#include "CAudioSettingController.h"

#include "CAudioWriterSetting.h"
#include "CWmProfile.h"
#include "CatalogueEnvironment.h"
#include "AudioSettingControls.h"
#include "ControlHost.h"
#include "OfferedBitrates.h"
#include "UMediaTexts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Texts = std::vector<std::string>;

// The name given to the fake compressor; the type list shows the same type without the trademark
// sign.
const char kTrueSpeech[] = "DSP Group TrueSpeech(TM)";

class AudioSettingControllerTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    mAudio.Place(mHost, mController);
    mHost.Add(mFileLabel);
    mHost.Add(mPath);
    mHost.Add(mBrowse, BS_PUSHBUTTON);
    mHost.Add(mOpen, BS_PUSHBUTTON);
    mController.SetFileControls(&mFileLabel, &mPath, &mBrowse, &mOpen);
    // The page forwards selections and clicks.
    mHost.onCommand = [this](CWnd* control, UINT code) {
      // Notification codes are unique only within one class of control, so the code is always
      // tested together with the control. Pairs not named here do nothing.
      if (code == CBN_SELCHANGE) {
        if (control == &mContainer)
          mController.EnterSplitterType();
        else if (control == &mAudioType)
          mController.EnterAudioType();
        else if (control == &mSampleRate)
          mController.EnterSampleRate();
        else if (control == &mBits)
          mController.EnterBitsPerSample();
        else if (control == &mBitrate)
          mController.EnterAudioBitrate();
      } else if (code == BN_CLICKED) {
        if (control == &mStereo)
          mController.EnterStereo();
        else if (control == &mMono)
          mController.EnterMono();
      }
    };
  }
  // Lets go of mSetting before the members are destroyed. Tests that bind a local setting unbind
  // it themselves, since it is gone by the time this runs.
  void TearDown() override { mController.SetSetting(nullptr); }

  // Which groups are shown: audio type, sample rate, resolution, channels, bit rate.
  std::vector<bool> Groups() const
  {
    // A group counts as shown only if both of its parts are visible, so a control left without its
    // label reads as hidden.
    return {Shown(mAudioType) && Shown(mAudioTypeLabel), Shown(mSampleRate) && Shown(mSampleRateLabel),
            Shown(mBits) && Shown(mBitsLabel), Shown(mStereo) && Shown(mMono),
            Shown(mBitrate) && Shown(mBitrateLabel)};
  }

  CControlHost mHost;
  SAudioSettingControls mAudio;
  // References, not copies: the command handler compares addresses, and &mContainer has to be the
  // address of the control inside mAudio.
  CStatic& mAudioTypeLabel = mAudio.audioTypeLabel;
  CComboBox& mContainer = mAudio.container;
  CComboBox& mAudioType = mAudio.audioType;
  CStatic& mSampleRateLabel = mAudio.sampleRateLabel;
  CComboBox& mSampleRate = mAudio.sampleRate;
  CStatic& mBitsLabel = mAudio.bitsLabel;
  CComboBox& mBits = mAudio.bits;
  CStatic& mBitrateLabel = mAudio.bitrateLabel;
  CComboBox& mBitrate = mAudio.bitrate;
  CButton& mStereo = mAudio.stereo;
  CButton& mMono = mAudio.mono;
  CStatic mFileLabel;
  CEntryField mPath;
  CButton mBrowse;
  CButton mOpen;
  CAudioWriterSetting mSetting;
  CAudioSettingController mController;
};

TEST_F(AudioSettingControllerTest, TheUserChoosesAContainerFromTheFour)
{
  mController.SetSetting(&mSetting);
  EXPECT_EQ((Texts{"WAVE - Uncompressed", "Windows Media Audio", "MP3", "Audio-only AVI"}), Items(mContainer));
  const ESplitterType values[] = {kSplitterWav, kSplitterWindowsMedia, kSplitterMp3, kSplitterAvi};
  // Runs from the last item to the first, so each step picks an item other than the one before.
  for (int i : {3, 2, 1, 0}) {
    UserSelect(mContainer, i);
    EXPECT_EQ(values[i], mSetting.GetSplitterType()) << i;
    EXPECT_EQ(i, mContainer.GetCurSel());
  }
}

TEST_F(AudioSettingControllerTest, TheContainerDecidesWhichGroupsAreShown)
{
  struct SCase {
    ESplitterType type;
    std::vector<bool> groups;
  };
  // The flags follow the order of Groups(). Of these containers only AVI leaves the audio type to
  // the user, and only WAVE goes without a bit rate.
  const SCase cases[] = {
      {kSplitterWindowsMedia, {false, false, false, false, true}},
      {kSplitterWav, {false, true, true, true, false}},
      {kSplitterMp3, {false, true, false, true, true}},
      {kSplitterAvi, {true, true, false, true, true}},
  };
  for (const SCase& c : cases) {
    CAudioWriterSetting setting;
    setting.SetSplitterType(c.type);
    mController.SetSetting(&setting);
    std::vector<bool> groups = c.groups;
    // The resolution group comes back whenever its list has sizes.
    groups[2] = groups[2] || (c.type != kSplitterWindowsMedia && mBits.GetCount() > 0);
    EXPECT_EQ(groups, Groups()) << c.type;
    // The count is checked as well, so a filled but hidden list fails; for Windows Media the list
    // has to be empty.
    EXPECT_EQ(groups[2], mBits.GetCount() > 0) << c.type;
    mController.SetSetting(nullptr);
  }

  // A container outside the table leaves every group as it was.
  mController.SetSetting(&mSetting);
  // Windows Media comes first because it shows the bit rate alone, a state in which any group
  // shown anew would be noticed.
  mSetting.SetSplitterType(kSplitterWindowsMedia);
  std::vector<bool> before = Groups();
  mSetting.SetSplitterType(kSplitterQuickTime);
  EXPECT_EQ(before, Groups());
}

TEST_F(AudioSettingControllerTest, WindowsMediaAudioListsTheBitratesOfTheAudioProfiles)
{
  mSetting.SetSplitterType(kSplitterWindowsMedia);
  mController.SetSetting(&mSetting);
  Texts expected;
  unsigned long lastBitrate = 0;
  // Keeps the catalogue's order and counts only profiles with sound and no picture, because the
  // list has to match item by item.
  for (int i = 0; i < Catalogue().GetProfileCount(); ++i) {
    CWmProfile* profile = Catalogue().GetProfile(i);
    if (profile->HasAudio() && !profile->HasVideo()) {
      expected.push_back(UMediaTexts::GetBitrateText(profile->GetBitrate()).Str());
      lastBitrate = profile->GetBitrate();
    }
  }
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(expected, Items(mBitrate));
  // Versions share bit rates: equal items are all kept.
  EXPECT_GE(std::count(expected.begin(), expected.end(), "128.0 kb/sec"), 2);

  int last = mBitrate.GetCount() - 1;
  UserSelect(mBitrate, last);
  // Equal texts stand for different profiles, so the pick is checked by the bit rate it writes
  // into the setting.
  EXPECT_EQ(lastBitrate, mSetting.GetAudioBitrate());
  mSetting.SetAudioBitrate(64000);
  EXPECT_STREQ("64.0 kb/sec", SelectedText(mBitrate));
}

TEST_F(AudioSettingControllerTest, WaveFilesOfferTheWrappersRatesAndBothSizes)
{
  mSetting.SetSplitterType(kSplitterWav);
  mSetting.SetSampleRate(44100);
  mSetting.SetBitsPerSample(8);
  mController.SetSetting(&mSetting);
  // PCM is written at every offered rate; 12000 is never offered.
  EXPECT_EQ((Texts{"8 khz - Poor", "11.025 khz - Low", "16 khz", "22.05 khz - Medium", "24 khz", "32 khz",
                   "44.1 khz - CD Quality", "48 khz - DVD Quality"}),
            Items(mSampleRate));
  EXPECT_STREQ("44.1 khz - CD Quality", SelectedText(mSampleRate));
  EXPECT_EQ((Texts{"8 bits - Low", "16 bits - Normal"}), Items(mBits));
  EXPECT_STREQ("8 bits - Low", SelectedText(mBits));
  EXPECT_TRUE(mStereo.IsWindowEnabled());
  EXPECT_TRUE(mMono.IsWindowEnabled());
  EXPECT_EQ(BST_CHECKED, mStereo.GetCheck());

  UserSelect(mSampleRate, 1);
  EXPECT_EQ(11025u, mSetting.GetSampleRate());
  UserSelect(mBits, 1);
  EXPECT_EQ(16u, mSetting.GetBitsPerSample());
  UserClick(mMono);
  EXPECT_EQ(1u, mSetting.GetChannelCount());
  EXPECT_EQ(BST_CHECKED, mMono.GetCheck());
  EXPECT_EQ(BST_UNCHECKED, mStereo.GetCheck());
  UserClick(mStereo);
  EXPECT_EQ(2u, mSetting.GetChannelCount());
  EXPECT_EQ(BST_CHECKED, mStereo.GetCheck());

  // The record's changes reach the controls.
  mSetting.SetSampleRate(22050);
  EXPECT_STREQ("22.05 khz - Medium", SelectedText(mSampleRate));
  mSetting.SetBitsPerSample(8);
  EXPECT_STREQ("8 bits - Low", SelectedText(mBits));
  mSetting.SetChannelCount(1);
  EXPECT_EQ(BST_CHECKED, mMono.GetCheck());
  // A rate without a text has no item.
  mSetting.SetSampleRate(12000);
  // -1 means no selection: the earlier item, 22.05 khz, must not stay marked for a rate the list
  // does not hold.
  EXPECT_EQ(-1, mSampleRate.GetCurSel());
}

TEST_F(AudioSettingControllerTest, AnAviCompressorOffersOnlyWhatItWrites)
{
  // A stand-in of one format, at two bit rates twice.
  StFakeAudioCompressor fake(kTrueSpeech, {{8000, 1, 8, 8544}, {8000, 1, 8, 16000}, {8000, 1, 8, 8544}});
  mSetting.SetSplitterType(kSplitterAvi);
  mSetting.SetAudioType(kAudioTrueSpeech);
  mSetting.SetSampleRate(8000);
  mSetting.SetChannelCount(1);
  mSetting.SetBitsPerSample(8);
  // This is neither the first format nor the first item in the list, so the selection has to be
  // found by its value.
  mSetting.SetAudioBitrate(16000);
  mController.SetSetting(&mSetting);

  Texts types;
  for (int i = 0; i < Catalogue().GetAudioTypeCount(); ++i)
    types.push_back(Catalogue().GetAudioName(i).Str());
  EXPECT_EQ(types, Items(mAudioType));
  EXPECT_STREQ("DSP Group TrueSpeech", SelectedText(mAudioType));
  EXPECT_EQ((Texts{"8 khz - Poor"}), Items(mSampleRate));
  EXPECT_FALSE(mStereo.IsWindowEnabled());
  EXPECT_TRUE(mMono.IsWindowEnabled());
  EXPECT_EQ((Texts{"8 bits - Low"}), Items(mBits));
  EXPECT_TRUE(Shown(mBits));
  // The formats were given as 8544, 16000 and 8544; the list shows them in rising order and keeps
  // the double. 8544 ÷ 1000 with one decimal gives 8.5.
  EXPECT_EQ((Texts{"8.5 kb/sec", "8.5 kb/sec", "16.0 kb/sec"}), Items(mBitrate));
  EXPECT_STREQ("16.0 kb/sec", SelectedText(mBitrate));
  UserSelect(mBitrate, 1);
  // The pick writes the exact rate of the format, not the 8500 its rounded text would suggest.
  EXPECT_EQ(8544u, mSetting.GetAudioBitrate());

  // Stereo has no format: the user cannot choose it, and a setting that has it shows empty
  // lists below it, without the resolution group.
  UserClick(mStereo);
  EXPECT_EQ(1u, mSetting.GetChannelCount());
  // Set on the record itself, the channel count goes round the disabled radio and leads to a
  // combination the compressor has no format for.
  mSetting.SetChannelCount(2);
  EXPECT_EQ(BST_CHECKED, mStereo.GetCheck());
  EXPECT_EQ(0, mBits.GetCount());
  EXPECT_FALSE(Shown(mBits));
  EXPECT_FALSE(Shown(mBitsLabel));
  EXPECT_EQ(0, mBitrate.GetCount());

  // Choosing the type the catalogue names Uncompressed.
  UserSelect(mAudioType, mAudioType.FindStringExact(-1, "Uncompressed"));
  EXPECT_EQ(kAudioPcm, mSetting.GetAudioType());
  // With PCM chosen the list is no longer bound to the fake compressor's single rate of 8000.
  EXPECT_GT(mSampleRate.GetCount(), 1);
}

TEST_F(AudioSettingControllerTest, TheBitratesAreThoseTheCompressorWritesAtTheWantedResolution)
{
  for (const SOfferedBitrates& c : kOfferedBitrates) {
    // Stops the test at once if a compressor is absent, since its expected list could not be
    // compared.
    ASSERT_NE(Catalogue().FindAudioCompressor(c.type), nullptr) << c.type;
    std::vector<ESplitterType> containers = {kSplitterAvi};
    // MP3 sound can go into an AVI or into a file of its own, and the same bit rates are expected
    // in both.
    if (c.type == kAudioMp3)
      containers.push_back(kSplitterMp3);
    for (ESplitterType container : containers) {
      CAudioWriterSetting setting;
      setting.SetSplitterType(container);
      setting.SetAudioType(c.type);
      setting.SetSampleRate(c.rate);
      setting.SetChannelCount(c.channels);
      setting.SetBitsPerSample(c.bits);
      mController.SetSetting(&setting);
      EXPECT_EQ(c.bitrates, Items(mBitrate)) << container << " " << c.type << " " << c.rate << " " << c.bits;
      UserSelect(mBitrate, int(c.bitrates.size()) - 1);
      // Compared as text, because the table holds the texts of the bit rates and not their exact
      // numbers.
      EXPECT_EQ(c.bitrates.back(), UMediaTexts::GetBitrateText(setting.GetAudioBitrate()).Str());
      // Unbound inside the loop, because the setting is destroyed at the end of each pass.
      mController.SetSetting(nullptr);
    }
  }
}

TEST_F(AudioSettingControllerTest, ThePathIsTypedAndShown)
{
  mSetting.SetFilePath("/tmp/first.wav");
  mController.SetSetting(&mSetting);
  EXPECT_STREQ("/tmp/first.wav", TextOf(mPath));
  UserType(mPath, "/tmp/second.wav");
  // Typing alone leaves the setting as it was; only the commit with Enter carries the path over.
  EXPECT_STREQ("/tmp/first.wav", mSetting.GetFilePath());
  UserEnter(mPath);
  EXPECT_STREQ("/tmp/second.wav", mSetting.GetFilePath());
  mSetting.SetFilePath("/tmp/third.wav");
  EXPECT_STREQ("/tmp/third.wav", TextOf(mPath));
  // Every commit is answered, whoever sends it.
  EXPECT_TRUE(mController.ListenToMessage(CEntryField::kEntryCommitted, &mHost, nullptr));
  // The sender was the host and not the path field, so the message is answered but the path stays.
  EXPECT_STREQ("/tmp/third.wav", mSetting.GetFilePath());
}

}  // namespace
