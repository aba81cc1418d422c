// What is known of an input file, on a "Video" and an "Audio" tab.
#pragma once

#include "CAudioInputPanel.h"
#include "CPanel.h"
#include "CVideoInputPanel.h"

class CVideoInput;

class CInputPanel : public CPanel {
public:
  enum { kTemplate = 11020 };
  enum { kTabId = 11094 };

  explicit CInputPanel(CWnd* parent = nullptr);

  // Null empties both pages.
  void SetVideoInput(CVideoInput* input);
  // The page of the selected tab shows, the other hides.
  void DisplayWindow();

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  afx_msg void OnSelchangeTab(NMHDR* header, LRESULT* result);
  afx_msg void OnSize(UINT type, int width, int height);
  DECLARE_MESSAGE_MAP()

private:
  CAudioInputPanel mAudioPage;
  CVideoInputPanel mVideoPage;
  CTabCtrl mTab;
};
