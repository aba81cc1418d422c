// The settings of one conversion: what the input is on the "Input" tab, what the output
// will be on the "Output" tab.
#pragma once

#include "CInputPanel.h"
#include "COutputPanel.h"
#include "CPanel.h"

class CVideoInput;
class CVideoType;

class CVideoConvertPanel : public CPanel {
public:
  enum { kTemplate = 11018 };
  enum { kTabId = 11087 };

  explicit CVideoConvertPanel(CWnd* parent = nullptr);

  void SetVideoInput(CVideoInput* input);
  void SetVideoType(CVideoType* type);
  // The panel of the selected tab shows, the other hides.
  void DisplayWindow();

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  afx_msg void OnSelchangeTab(NMHDR* header, LRESULT* result);
  afx_msg void OnSize(UINT type, int width, int height);
  DECLARE_MESSAGE_MAP()

private:
  CInputPanel mInputPanel;
  COutputPanel mOutputPanel;
  CTabCtrl mTab;
};
