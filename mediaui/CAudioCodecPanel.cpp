/*
 * Connects a dialog's audio controls to two helpers that work on one shared codec. DoDataExchange
 * attaches the control members to their windows, and OnInitDialog then hands them to the
 * controller. From there on, each handler in the message map passes a user's change to the
 * matching Enter method of the controller. The monitor gets only the codec and no controls.
 */
#include "CAudioCodecPanel.h"

#include "ExportVideoTemplates.h"
#include "UWindowsUtils.h"

BEGIN_MESSAGE_MAP(CAudioCodecPanel, CPanel)
ON_CBN_SELCHANGE(kCompressorId, OnCompressor)
ON_CBN_SELCHANGE(kSampleRateId, OnSampleRate)
ON_BN_CLICKED(kStereoId, OnStereo)
ON_BN_CLICKED(kMonoId, OnMono)
ON_CBN_SELCHANGE(kBitsPerSampleId, OnBitsPerSample)
ON_CBN_SELCHANGE(kBitrateId, OnBitrate)
END_MESSAGE_MAP()

CAudioCodecPanel::CAudioCodecPanel(CWnd* parent) : CPanel(kAudioCodecTemplateId, parent) {}

// Both helpers are switched together, so the monitor corrects the same codec that the controller
// shows. CAudioOutputPanel passes null here when it has no video type.
void CAudioCodecPanel::SetAudioCodec(CAudioCodec* codec)
{
  mAudioCodecController.SetAudioCodec(codec);
  mAudioCodecMonitor.SetAudioCodec(codec);
}

void CAudioCodecPanel::ShowCompressorChoice(bool show)
{
  UWindowsUtils::ShowWindow(&mCompressorLabel, show);
  UWindowsUtils::ShowWindow(&mCompressor, show);
}

void CAudioCodecPanel::DoDataExchange(CDataExchange* dx)
{
  CPanel::DoDataExchange(dx);
  DDX_Control(dx, kCompressorLabelId, mCompressorLabel);
  DDX_Control(dx, kResolutionLabelId, mResolutionLabel);
  DDX_Control(dx, kBitrateId, mBitrate);
  DDX_Control(dx, kBitsPerSampleId, mBitsPerSample);
  DDX_Control(dx, kMonoId, mMono);
  DDX_Control(dx, kStereoId, mStereo);
  DDX_Control(dx, kSampleRateId, mSampleRate);
  DDX_Control(dx, kKeepAttributesId, mKeepAttributes);
  DDX_Control(dx, kCompressorId, mCompressor);
}

BOOL CAudioCodecPanel::OnInitDialog()
{
  CPanel::OnInitDialog();
  // Must follow the base call: MFC's dialog initialisation runs the data exchange, and only then
  // do these members have windows behind them.
  mAudioCodecController.SetControls(&mCompressor, &mSampleRate, &mBitsPerSample, &mStereo, &mMono, &mBitrate);
  mAudioCodecController.SetStatics(&mResolutionLabel);
  return TRUE;
}

void CAudioCodecPanel::OnCompressor()
{
  mAudioCodecController.EnterAudioCodec();
}

void CAudioCodecPanel::OnSampleRate()
{
  mAudioCodecController.EnterSampleRate();
}

void CAudioCodecPanel::OnStereo()
{
  mAudioCodecController.EnterStereo();
}

void CAudioCodecPanel::OnMono()
{
  mAudioCodecController.EnterMono();
}

void CAudioCodecPanel::OnBitsPerSample()
{
  mAudioCodecController.EnterBitsPerSample();
}

void CAudioCodecPanel::OnBitrate()
{
  mAudioCodecController.EnterBitrate();
}

