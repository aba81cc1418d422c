// The video compressor page: which compressor writes an AVI file, its own About and settings
// dialogs, and the output picture. It shows the records it is given and owns none of them.
#pragma once

#include "CVideoCodecController.h"
#include "CVideoOutputPanel.h"

class CVideoCodec;

class CVideoCodecPanel : public CVideoOutputPanel {
public:
  enum {
    kCompressorId = 11033,
    kAboutId = 11034,
    kSettingsId = 11035,
    kQualityId = 11037,
  };

  explicit CVideoCodecPanel(CWnd* parent = nullptr);

  void SetVideoCodec(CVideoCodec* codec);

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  afx_msg void OnCompressor();
  afx_msg void OnAbout();
  afx_msg void OnSettings();
  DECLARE_MESSAGE_MAP()

private:
  CVideoCodecController mVideoCodecController;
  CSliderCtrl mQuality;
  CButton mSettings;
  CButton mAbout;
  CComboBox mCompressor;
};
