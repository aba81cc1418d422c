// The screen recorder's video page: the compressor that writes the recording, its own About
// and settings dialogs, and its quality.
#pragma once

#include "CScreenCapturePage.h"
#include "CVideoCodecController.h"

class CVideoCodec;

class CScreenCaptureVideoPanel : public CScreenCapturePage {
public:
  enum {
    kTemplateId = 11008,
    kCompressorId = 11033,
    kAboutId = 11034,
    kAdvancedId = 11035,
    kQualityId = 11037,
  };

  explicit CScreenCaptureVideoPanel(CWnd* parent = nullptr);

  void SetVideoCodec(CVideoCodec* codec);
  void Enable() override;
  void Disable() override;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  afx_msg void OnCompressor();
  afx_msg void OnAbout();
  afx_msg void OnAdvanced();
  // The quality is taken once the thumb is let go.
  afx_msg void OnQualityReleased(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

private:
  CVideoCodecController mVideoCodecController;
  CSliderCtrl mQuality;
  CButton mAdvanced;
  CButton mAbout;
  CComboBox mCompressor;
};
