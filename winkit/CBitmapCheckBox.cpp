/*
 * Keeps a check state and picks the bitmap to draw from it; BS_OWNERDRAW makes the button ask
 * DrawItem for its picture.
 */
#include "CBitmapCheckBox.h"

void CBitmapCheckBox::SetCheck(int state)
{
  mCheck = state;
  Invalidate(FALSE);
}

int CBitmapCheckBox::LoadCheckedBitmap(const char* name)
{
  return QzLoadResourceBitmap(mChecked, name);
}

int CBitmapCheckBox::LoadCheckedBitmap(unsigned int id)
{
  return LoadCheckedBitmap(MAKEINTRESOURCE(id));
}

BOOL CBitmapCheckBox::PreCreateWindow(CREATESTRUCT& cs)
{
  cs.style |= BS_OWNERDRAW;
  return CBitmapButton::PreCreateWindow(cs);
}

void CBitmapCheckBox::DrawItem(LPDRAWITEMSTRUCT item)
{
  // Without a checked bitmap, a checked box is drawn like an unchecked one.
  DrawBitmapFor(item, mCheck && mChecked.m_hObject ? &mChecked : &m_bitmap);
}
