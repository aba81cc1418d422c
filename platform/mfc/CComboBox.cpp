/*
 * Turns the owner-draw messages that reach the combo box into calls of its virtual functions,
 * whose versions here do nothing; other messages go on to CWnd.
 */
#include "CComboBox.h"

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}

void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
  return 0;
}

void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  // Stands for "handled", except for WM_COMPAREITEM, whose result is the order itself: -1, 0 or 1.
  LRESULT answer = TRUE;
  switch (message) {
  case WM_DRAWITEM:
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    break;
  case WM_MEASUREITEM:
    MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    break;
  case WM_COMPAREITEM:
    answer = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
    break;
  case WM_DELETEITEM:
    DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
    break;
  default:
    return CWnd::OnChildNotify(message, wParam, lParam, result);
  }
  if (result)
    *result = answer;
  return TRUE;
}
