// The screen recorder's first page: what part of the screen to capture, with the cursor
// and the sound or not, and the file to write.
#pragma once

#include "CEntryField.h"
#include "CScreenCapturePage.h"
#include "CScreenRecorderController.h"
#include "CWindowPicker.h"

class CScreenRecorderSetting;

class CScreenCaptureFrontPanel : public CScreenCapturePage {
public:
  enum {
    kTemplateId = 11007,
    kCaptureId = 11019,
    kXId = 11021,
    kYId = 11022,
    kWidthId = 1036,
    kHeightId = 1037,
    kXLabelId = 11020,
    kYLabelId = 11062,
    kWidthLabelId = 11014,
    kHeightLabelId = 11016,
    kCaptureCursorId = 11025,
    kRecordAudioId = 11040,
    kPickRegionId = 11030,
    kWindowTitleId = 11031,
    kMinimizeId = 11026,
    kOutputFileId = 11028,
    kBrowseId = 11029,
    kPickerId = 11064,
  };
  // The picker's side, in pixels.
  static const int kPickerSize = 36;

  explicit CScreenCaptureFrontPanel(CWnd* parent = nullptr);

  void SetScreenRecorder(CScreenRecorderSetting* setting);
  void Enable() override;
  void Disable() override;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  afx_msg void OnCapture();
  afx_msg void OnCaptureCursor();
  afx_msg void OnRecordAudio();
  afx_msg void OnMinimize();
  afx_msg void OnBrowse();
  // A rectangle is dragged out on the frozen screen; a window is picked with the picker.
  afx_msg void OnButtonPick();
  DECLARE_MESSAGE_MAP()

private:
  CScreenRecorderController mRecorderController;
  CWindowPicker mPicker;
  CStatic mHeightLabel;
  CStatic mWidthLabel;
  CStatic mYLabel;
  CStatic mXLabel;
  CButton mBrowse;
  CEntryField mOutputFile;
  CButton mMinimize;
  CButton mRecordAudio;
  CButton mCaptureCursor;
  CStatic mWindowTitle;
  CButton mPickRegion;
  CEntryField mHeight;
  CEntryField mWidth;
  CEntryField mY;
  CEntryField mX;
  CComboBox mCapture;
};
