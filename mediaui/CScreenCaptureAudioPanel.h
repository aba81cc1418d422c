// The screen recorder's audio page: whether to record sound, from which device and input,
// and how to compress it. The device and codec controls are enabled only while sound is
// recorded.
#pragma once

#include "CAudioCodecController.h"
#include "CAudioSourceController.h"
#include "CScreenCaptureAudioController.h"
#include "CScreenCapturePage.h"

class CScreenRecorderSetting;

class CScreenCaptureAudioPanel : public CScreenCapturePage {
public:
  enum {
    kTemplateId = 11009,
    kCaptureAudioId = 11040,
    kSourceId = 11059,
    kConnectorId = 11060,
    kCompressorId = 11009,
    kSampleRateId = 11005,
    kStereoId = 11007,
    kMonoId = 11008,
    kResolutionLabelId = 1023,
    kBitsPerSampleId = 1014,
    kBitrateId = 11003,
  };

  explicit CScreenCaptureAudioPanel(CWnd* parent = nullptr);

  void SetScreenRecorder(CScreenRecorderSetting* setting);
  void Enable() override;
  void Disable() override;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  afx_msg void OnCaptureAudio();
  afx_msg void OnSource();
  afx_msg void OnConnector();
  afx_msg void OnCompressor();
  afx_msg void OnSampleRate();
  afx_msg void OnStereo();
  afx_msg void OnMono();
  afx_msg void OnBitsPerSample();
  afx_msg void OnBitrate();
  DECLARE_MESSAGE_MAP()

private:
  CScreenCaptureAudioController mCaptureAudioController;
  CAudioSourceController mAudioSourceController;
  CAudioCodecController mAudioCodecController;
  CStatic mResolutionLabel;
  CButton mCaptureAudio;
  CComboBox mBitrate;
  CComboBox mBitsPerSample;
  CButton mMono;
  CButton mStereo;
  CComboBox mSampleRate;
  CComboBox mCompressor;
  CComboBox mConnector;
  CComboBox mSource;
};
