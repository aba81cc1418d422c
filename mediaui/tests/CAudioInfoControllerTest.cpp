/*
 * Binds a CAudioInfo to real controls through CAudioInfoController and reads the texts and radio
 * states back. Values appear when the information is bound and again when a bound one changes;
 * binding null ends this. Each test unbinds before its local CAudioInfo goes out of scope.
 */
#include "CAudioInfoController.h"

#include "CAudioInfo.h"
#include "ControlHost.h"

#include <gtest/gtest.h>

namespace {

class AudioInfoControllerTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    mHost.Add(mSampleRate);
    mHost.Add(mStereo, BS_RADIOBUTTON);
    mHost.Add(mMono, BS_RADIOBUTTON);
    mHost.Add(mBits);
    mController.SetControls(&mSampleRate, &mStereo, &mMono, &mBits);
  }
  // Unbinding is allowed when nothing is bound any more, as after the tests that have already done
  // it.
  void TearDown() override { mController.SetAudioInfo(nullptr); }

  CControlHost mHost;
  CStatic mSampleRate;
  CButton mStereo;
  CButton mMono;
  CStatic mBits;
  CAudioInfoController mController;
};

TEST_F(AudioInfoControllerTest, TheFilesFormatIsShownAsItIs)
{
  struct SCase {
    unsigned long rate;
    unsigned short channels;
    unsigned short bits;
    const char* rateText;
    const char* bitsText;
  };
  // A listed rate has its own text, with or without a word on quality. Others are divided by 1000
  // and shown with two decimals: 22000 gives 22.00khz and is not taken for the near 22050.
  const SCase cases[] = {
      {22050, 1, 8, "22.05 khz - Medium", "8"},
      {44100, 2, 16, "44.1 khz - CD Quality", "16"},
      {12000, 2, 16, "12 khz", "16"},
      // Rates and sizes outside the tables are shown by their numbers.
      {96000, 2, 24, "96.00khz", "24"},
      {22000, 6, 32, "22.00khz", "32"},
      {0, 0, 0, "0.00khz", "0"},
  };
  for (const SCase& c : cases) {
    CAudioInfo info;
    info.SetSampleRate(c.rate);
    info.SetChannelCount(c.channels);
    info.SetBitsPerSample(c.bits);
    mController.SetAudioInfo(&info);
    SCOPED_TRACE(c.rate);
    EXPECT_STREQ(c.rateText, TextOf(mSampleRate));
    EXPECT_STREQ(c.bitsText, TextOf(mBits));
    // Stereo means exactly two channels; the cases with six and with none both check Mono.
    bool stereo = c.channels == 2;
    // Only the radio of the file's channel count is checked and enabled.
    EXPECT_EQ(stereo, mStereo.GetCheck() == BST_CHECKED);
    EXPECT_EQ(stereo, bool(mStereo.IsWindowEnabled()));
    EXPECT_EQ(!stereo, mMono.GetCheck() == BST_CHECKED);
    EXPECT_EQ(!stereo, bool(mMono.IsWindowEnabled()));
    mController.SetAudioInfo(nullptr);
  }
}

TEST_F(AudioInfoControllerTest, ChangesOfTheBoundInformationAreShown)
{
  CAudioInfo info;
  info.SetSampleRate(8000);
  info.SetChannelCount(2);
  info.SetBitsPerSample(16);
  mController.SetAudioInfo(&info);
  info.SetSampleRate(48000);
  EXPECT_STREQ("48 khz - DVD Quality", TextOf(mSampleRate));
  info.SetChannelCount(1);
  EXPECT_EQ(BST_CHECKED, mMono.GetCheck());
  EXPECT_FALSE(mStereo.IsWindowEnabled());
  info.SetBitsPerSample(8);
  EXPECT_STREQ("8", TextOf(mBits));

  // Unbound, the controls keep what they show.
  mController.SetAudioInfo(nullptr);
  info.SetSampleRate(11025);
  EXPECT_STREQ("48 khz - DVD Quality", TextOf(mSampleRate));
}

// SetControls() is not called here, so binding, two changes and unbinding all have to pass without
// a control to write to.
TEST(AudioInfoControllerWithoutControlsTest, MissingControlsAreSkipped)
{
  CAudioInfo info;
  CAudioInfoController controller;
  controller.SetAudioInfo(&info);
  info.SetSampleRate(8000);
  info.SetChannelCount(2);
  controller.SetAudioInfo(nullptr);
}

}  // namespace
