/*
 * Runs the capture-sound switch together with the audio source and codec controllers that depend
 * on it, using controls in a host window and a CScreenRecorderSetting as the model. SetUp hands
 * over the controls first, then the two audio controllers, and binds the setting last. No command
 * forwarding is installed, so a test plays a click on the box and then calls EnterCaptureAudio
 * itself. Results are read at both ends, in the setting and in the controls.
 */
#include "CScreenCaptureAudioController.h"

#include "CAudioCodecController.h"
#include "CAudioSourceController.h"
#include "CScreenRecorderSetting.h"
#include "CatalogueEnvironment.h"
#include "ControlHost.h"

#include <gtest/gtest.h>

namespace {

class ScreenCaptureAudioControllerTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The returned catalogue is dropped; the call stands first so that it has run before a
    // controller gets its combo boxes.
    Catalogue();
    mHost.Add(mCaptureAudio, BS_AUTOCHECKBOX);
    mHost.Add(mDevice, false);
    mHost.Add(mConnector, false);
    mHost.Add(mCompressor, false);
    mSource.SetControls(&mDevice, &mConnector);
    // The codec controller gets null for its five other controls and has to work with the
    // compressor combo alone.
    mCodec.SetControls(&mCompressor, nullptr, nullptr, nullptr, nullptr, nullptr);
    mController.SetControls(&mCaptureAudio);
    mController.SetAudioController(&mSource, &mCodec);
    mController.SetScreenRecorder(&mSetting);
  }
  // Ends the listening while the setting and the controls are still whole.
  void TearDown() override { mController.SetScreenRecorder(nullptr); }

  CControlHost mHost;
  CButton mCaptureAudio;
  CComboBox mDevice, mConnector, mCompressor;
  CScreenRecorderSetting mSetting;
  CAudioSourceController mSource;
  CAudioCodecController mCodec;
  CScreenCaptureAudioController mController;
};

TEST_F(ScreenCaptureAudioControllerTest, TheSwitchEnablesTheAudioControllersOnlyWhileSoundIsCaptured)
{
  EXPECT_EQ(BST_UNCHECKED, mCaptureAudio.GetCheck());
  EXPECT_FALSE(mDevice.IsWindowEnabled());
  EXPECT_FALSE(mCompressor.IsWindowEnabled());
  UserClick(mCaptureAudio);
  // The click changes the box alone; this call carries the new state to the setting.
  mController.EnterCaptureAudio();
  EXPECT_TRUE(mSetting.GetCaptureAudio());
  EXPECT_TRUE(mDevice.IsWindowEnabled());
  EXPECT_TRUE(mCompressor.IsWindowEnabled());
  // Unchecking disables both; enabling the whole controller enables them again.
  UserClick(mCaptureAudio);
  mController.EnterCaptureAudio();
  EXPECT_FALSE(mSetting.GetCaptureAudio());
  EXPECT_FALSE(mDevice.IsWindowEnabled());
  EXPECT_FALSE(mCompressor.IsWindowEnabled());
  // The setting still says that no sound is captured, yet Enable turns the audio controls on.
  mController.Enable();
  EXPECT_TRUE(mCaptureAudio.IsWindowEnabled());
  EXPECT_TRUE(mDevice.IsWindowEnabled());
  EXPECT_TRUE(mCompressor.IsWindowEnabled());
  mController.Disable();
  EXPECT_FALSE(mCaptureAudio.IsWindowEnabled());
  EXPECT_FALSE(mConnector.IsWindowEnabled());
}

TEST_F(ScreenCaptureAudioControllerTest, TheAudioControllersFollowTheRecordersSourceAndCodec)
{
  StFakeAudioDevice device("Desk Microphone", {"Mic In"});
  CScreenRecorderSetting other;
  other.GetAudioSource()->SetDevice("Desk Microphone");
  other.SetCaptureAudio(true);
  mController.SetScreenRecorder(&other);
  EXPECT_EQ(BST_CHECKED, mCaptureAudio.GetCheck());
  EXPECT_STREQ("Desk Microphone", SelectedText(mDevice));
  // The change goes into the audio source owned by the bound setting, and the combo follows
  // without a call on the controller.
  other.GetAudioSource()->SetDevice("");
  EXPECT_EQ(CB_ERR, mDevice.GetCurSel());
  // True in both settings, so the box would lose its check below if the other one were still
  // heard.
  mSetting.SetCaptureAudio(true);
  mController.SetScreenRecorder(&mSetting);
  // The other setting is not listened to any more.
  other.SetCaptureAudio(false);
  EXPECT_EQ(BST_CHECKED, mCaptureAudio.GetCheck());
}

}  // namespace
