// The playback bar: Play, Pause and Stop buttons and a time track bar in tenths of a second,
// following the graph its interface is bound to and acting on it directly.
#pragma once

#include "CDirectShowInterface.h"
#include "CPanel.h"
#include "CWindowLocator.h"
#include "afx.h"

class CPlayBackPanel : public CPanel, public CDirectShowInterface {
public:
  enum { kTemplate = 1010, kPlayIcon = 11001, kPauseIcon = 11028, kStopIcon = 11029 };
  enum { kStopButton = 1000, kPauseButton = 1001, kPlayButton = 1002, kTimeSlider = 1003 };

  explicit CPlayBackPanel(CWnd* parent = nullptr);
  ~CPlayBackPanel() override = default;

  void EnableSeeker(bool enable) override;
  void ReflectState() override;
  void ReflectSeeker() override;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  afx_msg void OnSize(UINT type, int width, int height);
  afx_msg void OnButtonPlay();
  afx_msg void OnButtonPause();
  afx_msg void OnButtonStop();
  afx_msg void OnReleasedcaptureSliderTime(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

private:
  CWindowLocator mPlayLocator;
  CWindowLocator mPauseLocator;
  CWindowLocator mStopLocator;
  CWindowLocator mSliderLocator;
  CSliderCtrl mSlider;
  CButton mStop;
  CButton mPause;
  CButton mPlay;
};
