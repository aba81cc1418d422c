// Tab controls; the pages are windows laid over the display area (AdjustRect).
#pragma once

#include "CWnd.h"

// Wraps the system's tab control: calls become TCM_ messages, and the items and the selection live
// in the control, not in this object.
class CTabCtrl : public CWnd {
public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
  {
    return CWnd::Create(WC_TABCONTROL, nullptr, style, rect, parent, id);
  }
  int InsertItem(int index, const TCITEM* item)
  {
    return int(SendMessage(TCM_INSERTITEM, WPARAM(index), reinterpret_cast<LPARAM>(item)));
  }
  int InsertItem(int index, LPCSTR text)
  {
    TCITEM item{};
    // The mask tells the control that only the text is filled in.
    item.mask = TCIF_TEXT;
    // The structure also serves for reading, hence its non-const pointer; inserting only reads the
    // text.
    item.pszText = const_cast<LPSTR>(text);
    return InsertItem(index, &item);
  }
  // The caller's mask chooses what is filled in; for the text, the item must bring a buffer and
  // its size.
  BOOL GetItem(int index, TCITEM* item) const { return BOOL(SendMessage(TCM_GETITEM, WPARAM(index), reinterpret_cast<LPARAM>(item))); }
  BOOL SetItem(int index, TCITEM* item) { return BOOL(SendMessage(TCM_SETITEM, WPARAM(index), reinterpret_cast<LPARAM>(item))); }
  BOOL DeleteItem(int index) { return BOOL(SendMessage(TCM_DELETEITEM, WPARAM(index))); }
  BOOL DeleteAllItems() { return BOOL(SendMessage(TCM_DELETEALLITEMS)); }
  int GetItemCount() const { return int(SendMessage(TCM_GETITEMCOUNT)); }
  int GetCurSel() const { return int(SendMessage(TCM_GETCURSEL)); }
  // Answers the tab selected before, or -1. The control sends no TCN_SELCHANGE for this, so the
  // caller switches the page itself.
  int SetCurSel(int index) { return int(SendMessage(TCM_SETCURSEL, WPARAM(index))); }
  // With larger false, shrinks a window rectangle to the display area; otherwise the reverse.
  void AdjustRect(BOOL larger, LPRECT rect) { SendMessage(TCM_ADJUSTRECT, larger, reinterpret_cast<LPARAM>(rect)); }
};
