/*
 * Collects choices as heap strings before any window exists, then moves them into the list box
 * when the dialog opens. mResponseText works both ways: it names the choice to preselect and
 * receives the one picked.
 */
#include "CSelector.h"

BEGIN_MESSAGE_MAP(CSelector, CDialog)
ON_LBN_DBLCLK(1002, OnDblclkListSelect)
END_MESSAGE_MAP()

CSelector::CSelector(CWnd* parent) : CDialog(kTemplate, parent), mTitle("Select")
{
}

CSelector::~CSelector()
{
  DeletePending();
}

void CSelector::DeletePending()
{
  // The list holds untyped pointers that this class owns; the cast is needed for the string's
  // destructor to run.
  for (int i = 0; i < mPending.GetItemCount(); ++i)
    delete static_cast<CString*>(mPending.GetAt(i));
  mPending.RemoveAll();
}

void CSelector::AddSelection(const char* text, bool selected)
{
  mPending.Add(new CString(text));
  // With several choices marked as selected, the last one wins.
  if (selected)
    mResponseText = text;
}

bool CSelector::Prompt()
{
  return DoModal() == IDOK;
}

bool CSelector::RetrieveResponseText()
{
  int index = mList.GetCurSel();
  if (index == LB_ERR)
    return false;
  mList.GetText(index, mResponseText);
  return true;
}

void CSelector::DoDataExchange(CDataExchange* dx)
{
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, 1002, mList);
  DDX_Text(dx, 1000, mPromptText);
}

// The choice equal to the response is preselected; only without one the first that begins
// with it, so "Item 1" is not lost to an earlier "Item 10".
BOOL CSelector::OnInitDialog()
{
  // The base call runs DoDataExchange, which attaches mList; filling the list before it would have
  // no control to work on.
  CDialog::OnInitDialog();
  for (int i = 0; i < mPending.GetItemCount(); ++i)
    mList.AddString(*static_cast<CString*>(mPending.GetAt(i)));
  DeletePending();
  int exact = mList.FindStringExact(-1, mResponseText);
  if (exact != LB_ERR)
    mList.SetCurSel(exact);
  else
    mList.SelectString(-1, mResponseText);
  mList.SetFocus();
  SetWindowText(mTitle);
  // FALSE keeps the focus that was just set on the list.
  return FALSE;
}

void CSelector::OnOK()
{
  // Without a selected choice the dialog stays open.
  if (RetrieveResponseText())
    CDialog::OnOK();
}

void CSelector::OnDblclkListSelect()
{
  if (mList.GetCurSel() != LB_ERR)
    OnOK();
}
