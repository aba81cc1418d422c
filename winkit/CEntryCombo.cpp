/*
 * Turns Enter and the combo's own CBN_KILLFOCUS, reflected back by its parent, into the same
 * commit broadcast. WM_KILLFOCUS is only passed on to the base class, so it adds no second commit.
 */
#include "CEntryCombo.h"

#include "CEntryField.h"

BEGIN_MESSAGE_MAP(CEntryCombo, CComboBox)
ON_WM_KEYUP()
ON_WM_KILLFOCUS()
ON_CONTROL_REFLECT(CBN_KILLFOCUS, OnKillfocus)
END_MESSAGE_MAP()

void CEntryCombo::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
  CComboBox::OnKeyUp(key, repeat, flags);
  if (key != VK_RETURN)
    return;
  Broadcast(CEntryField::kEntryCommitted, static_cast<CEntryCombo*>(this), nullptr);
  SetFocus();
}

void CEntryCombo::OnKillFocus(CWnd* newWindow)
{
  CComboBox::OnKillFocus(newWindow);
}

void CEntryCombo::OnKillfocus()
{
  Broadcast(CEntryField::kEntryCommitted, static_cast<CEntryCombo*>(this), nullptr);
}
