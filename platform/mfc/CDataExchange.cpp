/*
 * Moves dialog values between controls and variables, one control per call, in the direction set
 * by m_bSaveAndValidate. Each function reaches its control through PrepareCtrl, which remembers
 * the window so that a following Fail can focus it. Failure is only a flag: the calls return
 * normally, and the variable of a refused number keeps its old value.
 */
#include "CDataExchange.h"

#include "CWinApp.h"
#include "CWnd.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

CString ControlText(CDataExchange* dx, int id)
{
  CString text;
  ::CWnd::FromHandle(dx->PrepareCtrl(id))->GetWindowText(text);
  return text;
}

void SetControlText(CDataExchange* dx, int id, const char* text)
{
  ::SetWindowText(dx->PrepareCtrl(id), text);
}

// A number is read from the text without the blanks around it.
CString NumberText(CDataExchange* dx, int id)
{
  CString text = ControlText(dx, id);
  text.TrimLeft();
  text.TrimRight();
  return text;
}

// Tells the user what the control wants and stops the exchange there.
void Refuse(CDataExchange* dx, const char* message)
{
  AfxMessageBox(message, MB_ICONEXCLAMATION);
  dx->Fail();
}

}  // namespace

HWND CDataExchange::PrepareCtrl(int id)
{
  m_hWndLastControl = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
  return m_hWndLastControl;
}

void CDataExchange::Fail()
{
  m_bFailed = TRUE;
  if (m_hWndLastControl)
    ::SetFocus(m_hWndLastControl);
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
  // Later passes find the control attached and leave it, so the same exchange can run repeatedly.
  if (control.m_hWnd)
    return;
  HWND window = dx->PrepareCtrl(id);
  if (!window || !control.SubclassWindow(window))
    dx->Fail();
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
  if (dx->m_bSaveAndValidate)
    value = ControlText(dx, id);
  else
    SetControlText(dx, id, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value)
{
  if (!dx->m_bSaveAndValidate) {
    // The longest int, -2147483648, takes 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    SetControlText(dx, id, text);
    return;
  }
  CString text = NumberText(dx, id);
  char* end = nullptr;
  // strtol reports overflow only through errno and never clears it, so an older error would
  // otherwise refuse a good number.
  errno = 0;
  long parsed = std::strtol(text, &end, 10);
  // Empty text needs its own test because strtol stops at its terminator, just as after a good
  // number. "12a" fails on the 'a' left over, and the range tests matter where long is wider than
  // int.
  if (text.IsEmpty() || *end || errno || parsed < INT32_MIN || parsed > INT32_MAX) {
    Refuse(dx, "Please enter an integer.");
    return;
  }
  value = int(parsed);
}

void DDX_Text(CDataExchange* dx, int id, double& value)
{
  if (!dx->m_bSaveAndValidate) {
    char text[64];
    // Fifteen significant digits keep a value such as 0.1 from showing binary rounding noise.
    std::snprintf(text, sizeof(text), "%.*g", 15, value);
    SetControlText(dx, id, text);
    return;
  }
  CString text = NumberText(dx, id);
  char* end = nullptr;
  double parsed = std::strtod(text, &end);
  if (text.IsEmpty() || *end) {
    Refuse(dx, "Please enter a number.");
    return;
  }
  value = parsed;
}

void DDX_Check(CDataExchange* dx, int id, int& value)
{
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate)
    value = int(::SendMessage(control, BM_GETCHECK, 0, 0));
  else
    ::SendMessage(control, BM_SETCHECK, WPARAM(value), 0);
}
