/*
 * Lists the sizes at creation and shows the current one as a selection or as plain text. GetSize
 * reads the text, so a typed size counts, while mSize changes only through SetSize.
 */
#include "CFontSizeCombo.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(CFontSizeCombo, CComboBox)
ON_WM_CREATE()
END_MESSAGE_MAP()

int CFontSizeCombo::OnCreate(LPCREATESTRUCT create)
{
  if (CComboBox::OnCreate(create) == -1)
    return -1;
  for (const char* size : {"8", "9", "10", "11", "12", "13", "14", "16", "18", "20", "22", "24", "26", "28", "36",
                           "48", "72"})
    AddString(size);
  SetSize(mSize);
  return 0;
}

void CFontSizeCombo::SetSize(int size)
{
  mSize = size;
  CString text;
  text.Format("%d", size);
  // An exact search, since a prefix search for "1" would stop at "10".
  int index = FindStringExact(-1, text);
  if (index != CB_ERR) {
    SetCurSel(index);
    return;
  }
  // Clearing the selection also empties the edit field, so an unlisted size such as 17 must be
  // written afterwards.
  SetCurSel(-1);
  SetWindowText(text);
}

int CFontSizeCombo::GetSize() const
{
  CString text;
  GetWindowText(text);
  return std::atoi(text);
}

void CFontSizeCombo::DrawItem(LPDRAWITEMSTRUCT item)
{
  CString text;
  if (item->itemID == UINT(-1))
    text.Format("%d", mSize);
  else
    GetLBText(int(item->itemID), text);
  CRect rect(item->rcItem);
  CDC::FromHandle(item->hDC)->DrawText(text, &rect, DT_SINGLELINE | DT_VCENTER);
}
