// Dialog data exchange: DoDataExchange moves values between controls and members, in the
// direction m_bSaveAndValidate gives; a refused value marks the exchange failed.
#pragma once

#include "CString.h"
#include "windows.h"

class CWnd;

class CDataExchange {
public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}
  // The control with that id; it gets the focus when the exchange fails on it.
  HWND PrepareCtrl(int id);
  HWND PrepareEditCtrl(int id) { return PrepareCtrl(id); }
  // Marks the exchange failed and puts the focus on the control last prepared.
  void Fail();

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  BOOL m_bFailed = FALSE;
  HWND m_hWndLastControl = nullptr;
};

// Subclasses the dialog's control `id` with `control` the first time.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDX_Text(CDataExchange* dx, int id, CString& value);
// Numbers are read with '.' and must be whole text; others are refused with a message.
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
