// The audio page of an AVI export: compressor, sample rate, channels, resolution and bit
// rate, offering only what the installed compressor writes. Its monitor corrects the fields
// below one that changed; neither owns the codec.
#pragma once

#include "CAudioCodecController.h"
#include "CAudioCodecMonitor.h"
#include "CPanel.h"

class CAudioCodec;

class CAudioCodecPanel : public CPanel {
public:
  enum {
    kCompressorLabelId = 11006,
    kCompressorId = 11009,
    kKeepAttributesId = 11068,
    kSampleRateId = 11005,
    kStereoId = 11007,
    kMonoId = 11008,
    kResolutionLabelId = 1023,
    kBitsPerSampleId = 1014,
    kBitrateId = 11003,
  };

  explicit CAudioCodecPanel(CWnd* parent = nullptr);

  void SetAudioCodec(CAudioCodec* codec);
  // Shows or hides the compressor label and list together.
  void ShowCompressorChoice(bool show);

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  afx_msg void OnCompressor();
  afx_msg void OnSampleRate();
  afx_msg void OnStereo();
  afx_msg void OnMono();
  afx_msg void OnBitsPerSample();
  afx_msg void OnBitrate();
  DECLARE_MESSAGE_MAP()

private:
  CAudioCodecController mAudioCodecController;
  CAudioCodecMonitor mAudioCodecMonitor;
  CStatic mCompressorLabel;
  CStatic mResolutionLabel;
  CComboBox mBitrate;
  CComboBox mBitsPerSample;
  CButton mMono;
  CButton mStereo;
  CComboBox mSampleRate;
  CButton mKeepAttributes;
  CComboBox mCompressor;
};
