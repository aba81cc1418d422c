// A dialog template made a child of another window or of a tab control's display area, and
// kept there for that window's life. Enter and Escape do not close it, and it answers
// commands from its own message map only: the frame routes commands to its panel first, and
// the panel must not hand them back.
#pragma once

#include "afx.h"

class CPanel : public CDialog {
public:
  CPanel(unsigned int dialogId, CWnd* parent);

  // Creates the panel hidden inside the window, fitted to its client area; the caller shows it.
  bool CreateInWindow(CWnd* window);
  bool CreateInWindow(CTabCtrl* tab);
  void FitInWindow(CWnd* window);
  void FitInWindow(CTabCtrl* tab);
  void SetId(unsigned int id) { mId = id; }
  unsigned int GetId() { return mId; }
  virtual void Refresh() {}

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
  void DoDataExchange(CDataExchange*) override {}
  void OnOK() override {}
  void OnCancel() override {}
  afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnClose();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

private:
  bool CreateIn(CWnd* window);

  unsigned int mId;
};
