/*
 * Runs an editor over mSetting, the dialog's private copy of the caller's record. The constructor
 * gives the controller the addresses of the member controls, DoDataExchange attaches their
 * windows, and OnInitDialog then binds the copy, which fills them. From there on, a combo or radio
 * message goes straight to the controller's matching Enter method.
 */
#include "CAudioSettingDialog.h"

BEGIN_MESSAGE_MAP(CAudioSettingDialog, CDialog)
ON_CBN_SELCHANGE(kAudioTypeCombo, OnSelchangeAudioType)
ON_CBN_SELCHANGE(kSampleRateCombo, OnSelchangeSampleRate)
ON_CBN_SELCHANGE(kBitsCombo, OnSelchangeBits)
ON_CBN_SELCHANGE(kBitrateCombo, OnSelchangeBitrate)
ON_BN_CLICKED(kStereoRadio, OnStereo)
ON_BN_CLICKED(kMonoRadio, OnMono)
END_MESSAGE_MAP()

CAudioSettingDialog::CAudioSettingDialog(CWnd* parent) : CDialog(kTemplate, parent)
{
  // The controller keeps the controls; they get their windows in DoDataExchange.
  mController.SetAudioTypeControls(&mAudioTypeLabel, &mAudioType);
  mController.SetSampleRateControls(&mSampleRateLabel, &mSampleRate);
  mController.SetBitsPerSampleControls(&mBitsLabel, &mBits);
  mController.SetAudioBitrateControls(&mBitrateLabel, &mBitrate);
  mController.SetChannelCountControls(&mStereo, &mMono);
}

void CAudioSettingDialog::SetSetting(CAudioWriterSetting* setting)
{
  // With null, the copy keeps the values it already holds and the dialog edits those.
  if (setting)
    mSetting = *setting;
}

void CAudioSettingDialog::DoDataExchange(CDataExchange* dx)
{
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kAudioTypeCombo, mAudioType);
  DDX_Control(dx, kAudioTypeLabel, mAudioTypeLabel);
  DDX_Control(dx, kBitrateCombo, mBitrate);
  DDX_Control(dx, kBitrateLabel, mBitrateLabel);
  DDX_Control(dx, kMonoRadio, mMono);
  DDX_Control(dx, kStereoRadio, mStereo);
  DDX_Control(dx, kBitsCombo, mBits);
  DDX_Control(dx, kBitsLabel, mBitsLabel);
  DDX_Control(dx, kSampleRateCombo, mSampleRate);
  DDX_Control(dx, kSampleRateLabel, mSampleRateLabel);
}

BOOL CAudioSettingDialog::OnInitDialog()
{
  // The base call runs DoDataExchange, so it must come before the controller is bound: filling the
  // combos needs their windows.
  CDialog::OnInitDialog();
  // The controller keeps this pointer, which stays valid because the setting is a member of the
  // same dialog.
  mController.SetSetting(&mSetting);
  return TRUE;
}

void CAudioSettingDialog::OnSelchangeAudioType()
{
  mController.EnterAudioType();
}

void CAudioSettingDialog::OnSelchangeSampleRate()
{
  mController.EnterSampleRate();
}

void CAudioSettingDialog::OnSelchangeBits()
{
  mController.EnterBitsPerSample();
}

void CAudioSettingDialog::OnSelchangeBitrate()
{
  mController.EnterAudioBitrate();
}

void CAudioSettingDialog::OnStereo()
{
  mController.EnterStereo();
}

void CAudioSettingDialog::OnMono()
{
  mController.EnterMono();
}
