/*
 * Runs a modal text box: the data exchange fills the controls when it opens and reads the edited
 * text back on OK.
 */
#include "CPrompter.h"

CPrompter::CPrompter(CWnd* parent) : CDialog(kTemplate, parent)
{
}

bool CPrompter::Prompt(const char* prompt, CString& response)
{
  CPrompter box;
  box.SetPromptText(prompt);
  box.SetResponseText(response);
  if (box.DoModal() != IDOK)
    return false;
  response = box.GetResponseText();
  return true;
}

void CPrompter::DoDataExchange(CDataExchange* dx)
{
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, 1001, mEdit);
  DDX_Text(dx, 1000, mPromptText);
  DDX_Text(dx, 1001, mResponseText);
}

BOOL CPrompter::OnInitDialog()
{
  CDialog::OnInitDialog();
  mEdit.SetFocus();
  // FALSE keeps the focus just set; TRUE would let the dialog choose its first control.
  return FALSE;
}
