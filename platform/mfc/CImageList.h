// A list of images of one size that controls show by index; the object owns its list.
#pragma once

#include "CGdiObject.h"

class CImageList : public CObject {
public:
  CImageList() = default;
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;
  ~CImageList() override { DeleteImageList(); }

  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  // The bitmap cut into images of the list's width, masked on the colour; the first index or -1.
  int Add(CBitmap* bitmap, COLORREF mask);
  BOOL DeleteImageList();
  int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }
  operator HIMAGELIST() const { return m_hImageList; }

  HIMAGELIST m_hImageList = nullptr;
};
