// A page of the screen recorder: a plain dialog that places itself in the display area of a
// tab control and is enabled and disabled as a whole while a recording runs.
#pragma once

#include "afx.h"

class CScreenCapturePage : public CDialog {
public:
  // The page is created hidden; its owner shows it when its tab is chosen.
  bool CreateInWindow(CTabCtrl* tab);
  virtual void Enable() = 0;
  virtual void Disable() = 0;

protected:
  CScreenCapturePage(unsigned int templateId, CWnd* parent);

  // Enter and Escape in a field belong to the window holding the tabs: ending the page on them
  // would hide it from its tab.
  void OnOK() override {}
  void OnCancel() override {}

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnClose();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

private:
  unsigned int mTemplateId;
};
