// What is known of an input file's picture: its size and frame rate, shown only, and the
// aspect ratio it is displayed with, which the user may correct or set back to the file's.
#pragma once

#include "CEntryCombo.h"
#include "CPanel.h"
#include "CVideoInfoController.h"

class CVideoInfo;

class CVideoInputPanel : public CPanel {
public:
  enum { kTemplate = 11014 };
  enum { kAspectRatioId = 1009, kResetId = 11076, kWidthId = 11079, kHeightId = 11080, kFrameRateId = 11081 };

  explicit CVideoInputPanel(CWnd* parent = nullptr);

  void SetVideoInfo(CVideoInfo* info);

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  afx_msg void OnAspectRatio();
  afx_msg void OnReset();
  DECLARE_MESSAGE_MAP()

private:
  CVideoInfoController mVideoInfoController;
  CEntryCombo mAspectRatio;
  CStatic mFrameRate;
  CStatic mHeight;
  CStatic mWidth;
};
