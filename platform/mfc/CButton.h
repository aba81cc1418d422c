// Push buttons, check boxes, radio buttons and group boxes; an owner-drawn button (BS_OWNERDRAW)
// draws itself in DrawItem.
#pragma once

#include "CWnd.h"

// Wraps the button window class. The accessors keep no copy of the state but ask or tell the
// window, so they are of use only once it exists. An owner-draw request arrives in OnChildNotify,
// which calls DrawItem.
class CButton : public CWnd {
public:
  BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
  {
    return CWnd::Create(WC_BUTTON, text, style, rect, parent, id);
  }
  int GetCheck() const { return int(SendMessage(BM_GETCHECK)); }
  void SetCheck(int check) { SendMessage(BM_SETCHECK, WPARAM(check)); }
  // The low byte holds the button type and also flags such as BS_LEFTTEXT (0x20).
  UINT GetButtonStyle() const { return UINT(GetStyle() & 0xFF); }
  void SetButtonStyle(UINT style, BOOL redraw = TRUE) { SendMessage(BM_SETSTYLE, style, redraw); }
  // Answers the image set before, or null; neither bitmap is deleted here.
  HBITMAP SetBitmap(HBITMAP bitmap)
  {
    return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
  }
  HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, IMAGE_BITMAP)); }
  HICON SetIcon(HICON icon)
  {
    return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
  }
  HICON GetIcon() const { return reinterpret_cast<HICON>(SendMessage(BM_GETIMAGE, IMAGE_ICON)); }

  virtual void DrawItem(LPDRAWITEMSTRUCT item);

protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
