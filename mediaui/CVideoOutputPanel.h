// The output picture's controls shared by the video codec and Windows Media pages: size,
// frame rate, aspect ratio, scaling and time code, their notifications going to one video
// output controller. A page decides whether the controller gets the controls.
#pragma once

#include "CEntryCombo.h"
#include "CEntryField.h"
#include "CPanel.h"
#include "CVideoOutputController.h"

class CVideoOutput;

class CVideoOutputPanel : public CPanel {
public:
  enum {
    kKeepSizeId = 11069,
    kWidthLabelId = 11014,
    kWidthId = 1036,
    kHeightLabelId = 11016,
    kHeightId = 1037,
    kKeepFrameRateId = 11072,
    kFrameRateLabelId = 1038,
    kFrameRateId = 11073,
    kAspectRatioId = 11085,
    kScalingId = 11074,
    kRegulateTimecodeId = 11082,
  };

  void SetVideoOutput(CVideoOutput* output);

protected:
  CVideoOutputPanel(unsigned int dialogId, CWnd* parent);

  void DoDataExchange(CDataExchange* dx) override;
  // Hands the output controls and their labels to the output controller.
  void BindOutputControls();

  afx_msg void OnKeepSize();
  afx_msg void OnKeepFrameRate();
  afx_msg void OnFrameRate();
  afx_msg void OnFrameRateEdited();
  afx_msg void OnAspectRatio();
  afx_msg void OnAspectRatioEdited();
  afx_msg void OnScaling();
  afx_msg void OnRegulateTimecode();
  DECLARE_MESSAGE_MAP()

  CVideoOutputController mVideoOutputController;
  CStatic mFrameRateLabel;
  CStatic mHeightLabel;
  CStatic mWidthLabel;
  CButton mRegulateTimecode;
  CEntryCombo mScaling;
  CEntryCombo mAspectRatio;
  CEntryCombo mFrameRate;
  CButton mKeepFrameRate;
  CEntryField mHeight;
  CEntryField mWidth;
  CButton mKeepSize;
};
