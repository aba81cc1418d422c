// Dialogs made from templates of the resource chain: modal (DoModal, a nested loop with the
// owner disabled) or modeless (Create). The dialog manager turns Enter into IDOK or the
// default button and Escape or closing into IDCANCEL.
#pragma once

#include "CWnd.h"

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

public:
  CDialog() = default;
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);

  virtual INT_PTR DoModal();
  // Without a parent the application's main window is the parent.
  virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
  virtual BOOL OnInitDialog();
  void EndDialog(int result);
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  LPCSTR m_lpszTemplateName = nullptr;
  UINT m_nIDHelp = 0;
  CWnd* m_pParentWnd = nullptr;

protected:
  virtual void OnOK();
  virtual void OnCancel();
  afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

private:
  const DLGTEMPLATE* FindTemplate(HINSTANCE* module) const;
  HWND ParentWindow() const;
};
