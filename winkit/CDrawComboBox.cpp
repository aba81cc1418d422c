#include "CDrawComboBox.h"

#include "UDrawingUtils.h"

BOOL CDrawComboBox::PreCreateWindow(CREATESTRUCT& cs)
{
  cs.style |= CBS_OWNERDRAWFIXED | WS_VSCROLL;
  return CComboBox::PreCreateWindow(cs);
}

void CDrawComboBox::DrawItem(LPDRAWITEMSTRUCT item)
{
  CDC* dc = CDC::FromHandle(item->hDC);
  bool selected = item->itemState & ODS_SELECTED;
  // The fill leaves the background colour set to it, so text drawn after it sits on the same colour.
  UDrawingUtils::FillRect(dc, &item->rcItem, selected ? RGB(0, 0, 128) : RGB(255, 255, 255));
  dc->SetTextColor(selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
}
