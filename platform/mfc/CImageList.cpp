/*
 * Creates, fills and destroys one owned image list; Create drops any earlier list, and deleting
 * when there is none answers FALSE.
 */
#include "CImageList.h"

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
  DeleteImageList();
  m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
  return m_hImageList != nullptr;
}

int CImageList::Add(CBitmap* bitmap, COLORREF mask)
{
  return bitmap ? ImageList_AddMasked(m_hImageList, *bitmap, mask) : -1;
}

BOOL CImageList::DeleteImageList()
{
  return m_hImageList && ImageList_Destroy(std::exchange(m_hImageList, nullptr));
}
