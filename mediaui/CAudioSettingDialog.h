// The audio encoder settings of a converter, edited on the dialog's own copy of an audio
// writer setting; the caller copies it back after IDOK, so Cancel changes nothing.
#pragma once

#include "CAudioSettingController.h"
#include "CAudioWriterSetting.h"
#include "afx.h"

class CAudioSettingDialog : public CDialog {
public:
  enum {
    kTemplate = 11000,
    kBitrateLabel = 11002,
    kBitrateCombo = 11003,
    kSampleRateLabel = 11004,
    kSampleRateCombo = 11005,
    kAudioTypeLabel = 11006,
    kStereoRadio = 11007,
    kMonoRadio = 11008,
    kAudioTypeCombo = 11009,
    kBitsCombo = 1014,
    kBitsLabel = 1023,
  };

  explicit CAudioSettingDialog(CWnd* parent = nullptr);
  ~CAudioSettingDialog() override = default;

  // Copied in before DoModal.
  void SetSetting(CAudioWriterSetting* setting);
  CAudioWriterSetting& GetSetting() { return mSetting; }

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  afx_msg void OnSelchangeAudioType();
  afx_msg void OnSelchangeSampleRate();
  afx_msg void OnSelchangeBits();
  afx_msg void OnSelchangeBitrate();
  afx_msg void OnStereo();
  afx_msg void OnMono();
  DECLARE_MESSAGE_MAP()

private:
  CAudioWriterSetting mSetting;
  CComboBox mAudioType;
  CStatic mAudioTypeLabel;
  CComboBox mBitrate;
  CStatic mBitrateLabel;
  CButton mMono;
  CButton mStereo;
  CComboBox mBits;
  CStatic mBitsLabel;
  CComboBox mSampleRate;
  CStatic mSampleRateLabel;
  CAudioSettingController mController;
};
