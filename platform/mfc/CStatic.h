// Static texts and pictures.
#pragma once

#include "CWnd.h"

// Wraps the system's static control; the picture is held by the control and reached through STM_
// messages.
class CStatic : public CWnd {
public:
  BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF)
  {
    return CWnd::Create(WC_STATIC, text, style, rect, parent, id);
  }
  HBITMAP SetBitmap(HBITMAP bitmap)
  {
    // Answers the bitmap shown before, null if there was none.
    return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
  }
  HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP)); }
};
