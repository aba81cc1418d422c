// The aspect ratio an input is read with, beside the output's aspect ratio and the scaling
// that fits one into the other.
#pragma once

#include "CEntryCombo.h"
#include "CPanel.h"
#include "CVideoInfoController.h"
#include "CVideoOutputController.h"

class CVideoInfo;
class CVideoOutput;

class CAspectRatioPanel : public CPanel {
public:
  enum { kTemplate = 11022 };
  enum { kInputAspectRatioId = 11100, kOutputAspectRatioId = 11101, kScalingId = 11074, kResetId = 11108 };

  explicit CAspectRatioPanel(CWnd* parent = nullptr);

  void SetVideoInput(CVideoInfo* info);
  void SetVideoOutput(CVideoOutput* output);

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  afx_msg void OnInputAspectRatio();
  afx_msg void OnOutputAspectRatio();
  afx_msg void OnScaling();
  afx_msg void OnReset();
  DECLARE_MESSAGE_MAP()

private:
  CVideoInfoController mVideoInfoController;
  CVideoOutputController mVideoOutputController;
  CEntryCombo mScaling;
  CEntryCombo mOutputAspectRatio;
  CEntryCombo mInputAspectRatio;
};
