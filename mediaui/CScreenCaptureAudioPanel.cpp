/*
 * Routes the audio page's notifications to three controllers: one for the capture switch, one for
 * the device and connector, one for the codec. The constructor links the last two to the switch's
 * controller, so SetScreenRecorder, Enable and Disable address that one alone and it passes the
 * setting's parts and the state on. OnInitDialog gives the controllers their controls once these
 * exist.
 */
#include "CScreenCaptureAudioPanel.h"

// A combo selection made by code sends no CBN_SELCHANGE, so these handlers run for the user's
// choices and not while a controller sets a combo box.
BEGIN_MESSAGE_MAP(CScreenCaptureAudioPanel, CScreenCapturePage)
ON_BN_CLICKED(kCaptureAudioId, OnCaptureAudio)
ON_CBN_SELCHANGE(kSourceId, OnSource)
ON_CBN_SELCHANGE(kConnectorId, OnConnector)
ON_CBN_SELCHANGE(kCompressorId, OnCompressor)
ON_CBN_SELCHANGE(kSampleRateId, OnSampleRate)
ON_BN_CLICKED(kStereoId, OnStereo)
ON_BN_CLICKED(kMonoId, OnMono)
ON_CBN_SELCHANGE(kBitsPerSampleId, OnBitsPerSample)
ON_CBN_SELCHANGE(kBitrateId, OnBitrate)
END_MESSAGE_MAP()

CScreenCaptureAudioPanel::CScreenCaptureAudioPanel(CWnd* parent) : CScreenCapturePage(kTemplateId, parent)
{
  mCaptureAudioController.SetAudioController(&mAudioSourceController, &mAudioCodecController);
}

void CScreenCaptureAudioPanel::SetScreenRecorder(CScreenRecorderSetting* setting)
{
  mCaptureAudioController.SetScreenRecorder(setting);
}

void CScreenCaptureAudioPanel::Enable()
{
  mCaptureAudioController.Enable();
}

void CScreenCaptureAudioPanel::Disable()
{
  mCaptureAudioController.Disable();
}

void CScreenCaptureAudioPanel::DoDataExchange(CDataExchange* dx)
{
  CScreenCapturePage::DoDataExchange(dx);
  DDX_Control(dx, kResolutionLabelId, mResolutionLabel);
  DDX_Control(dx, kCaptureAudioId, mCaptureAudio);
  DDX_Control(dx, kBitrateId, mBitrate);
  DDX_Control(dx, kBitsPerSampleId, mBitsPerSample);
  DDX_Control(dx, kMonoId, mMono);
  DDX_Control(dx, kStereoId, mStereo);
  DDX_Control(dx, kSampleRateId, mSampleRate);
  DDX_Control(dx, kCompressorId, mCompressor);
  DDX_Control(dx, kConnectorId, mConnector);
  DDX_Control(dx, kSourceId, mSource);
}

BOOL CScreenCaptureAudioPanel::OnInitDialog()
{
  // The base call runs DoDataExchange, so the controls are attached to their windows before the
  // controllers get them.
  CScreenCapturePage::OnInitDialog();
  mAudioSourceController.SetControls(&mSource, &mConnector);
  mAudioCodecController.SetControls(&mCompressor, &mSampleRate, &mBitsPerSample, &mStereo, &mMono, &mBitrate);
  mAudioCodecController.SetStatics(&mResolutionLabel);
  // This only stores the button. The box takes its state at the next SetScreenRecorder, Enable or
  // change of the flag.
  mCaptureAudioController.SetControls(&mCaptureAudio);
  return TRUE;
}

void CScreenCaptureAudioPanel::OnCaptureAudio()
{
  // The controller reads the box as the new value, so the box must have toggled before it
  // notifies.
  mCaptureAudioController.EnterCaptureAudio();
}

void CScreenCaptureAudioPanel::OnSource()
{
  mAudioSourceController.EnterDevice();
}

void CScreenCaptureAudioPanel::OnConnector()
{
  mAudioSourceController.EnterConnector();
}

void CScreenCaptureAudioPanel::OnCompressor()
{
  mAudioCodecController.EnterAudioCodec();
}

void CScreenCaptureAudioPanel::OnSampleRate()
{
  mAudioCodecController.EnterSampleRate();
}

void CScreenCaptureAudioPanel::OnStereo()
{
  mAudioCodecController.EnterStereo();
}

void CScreenCaptureAudioPanel::OnMono()
{
  mAudioCodecController.EnterMono();
}

void CScreenCaptureAudioPanel::OnBitsPerSample()
{
  mAudioCodecController.EnterBitsPerSample();
}

void CScreenCaptureAudioPanel::OnBitrate()
{
  mAudioCodecController.EnterBitrate();
}
