/*
 * Runs a modal box whose control holds the address as a number while callers see text:
 * OnInitDialog parses the text, and OnOK formats the number back before the box closes.
 */
#include "CIpPrompter.h"

#include "UIpUtils.h"

CIpPrompter::CIpPrompter(CWnd* parent) : CDialog(kTemplate, parent)
{
}

bool CIpPrompter::Prompt(const char* prompt, CString& address)
{
  CIpPrompter box;
  box.SetPromptText(prompt);
  box.SetResponseAddress(address);
  if (box.DoModal() != IDOK)
    return false;
  address = box.GetResponseAddress();
  return true;
}

void CIpPrompter::DoDataExchange(CDataExchange* dx)
{
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, 1012, mAddressControl);
  DDX_Text(dx, 1000, mPromptText);
}

BOOL CIpPrompter::OnInitDialog()
{
  // The base class runs the data exchange that attaches mAddressControl, so it must come before
  // the control's use.
  CDialog::OnInitDialog();
  mAddressControl.SetAddress(DWORD(UIpUtils::ParseIpAddress(mAddress)));
  mAddressControl.SetFocus();
  return FALSE;
}

void CIpPrompter::OnOK()
{
  DWORD address = 0;
  mAddressControl.GetAddress(address);
  mAddress = UIpUtils::FormatIpAddress(address);
  CDialog::OnOK();
}
