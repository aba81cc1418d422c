/*
 * Hands a WM_DRAWITEM that reaches the button to its virtual DrawItem, and other notifications to
 * CWnd.
 */
#include "CButton.h"

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  if (message != WM_DRAWITEM)
    return CWnd::OnChildNotify(message, wParam, lParam, result);
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  if (result)
    *result = TRUE;
  return TRUE;
}
