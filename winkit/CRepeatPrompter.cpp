/*
 * Asks through a modal dialog and, once the box is ticked, replies from the stored answer without
 * opening it.
 */
#include "CRepeatPrompter.h"

BEGIN_MESSAGE_MAP(CRepeatPrompter, CDialog)
ON_BN_CLICKED(IDYES, OnYes)
ON_BN_CLICKED(IDNO, OnNo)
END_MESSAGE_MAP()

CRepeatPrompter::CRepeatPrompter(CWnd* parent) : CDialog(kTemplate, parent), mQuestion("")
{
  Reset();
}

void CRepeatPrompter::Reset()
{
  mAnswer = false;
  mApplyToAll = 0;
}

bool CRepeatPrompter::Prompt(const char* question)
{
  if (mApplyToAll)
    return mAnswer;
  mQuestion = question;
  mAnswer = DoModal() == IDYES;
  return mAnswer;
}

void CRepeatPrompter::DoDataExchange(CDataExchange* dx)
{
  CDialog::DoDataExchange(dx);
  DDX_Check(dx, 1022, mApplyToAll);
  DDX_Text(dx, 1000, mQuestion);
}

void CRepeatPrompter::OnYes()
{
  // EndDialog does not copy the controls back; without this the tick would be lost and the next
  // question asked again.
  UpdateData(TRUE);
  EndDialog(IDYES);
}

void CRepeatPrompter::OnNo()
{
  UpdateData(TRUE);
  EndDialog(IDNO);
}
