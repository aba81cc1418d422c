// The header of a list view in report view: one item per column.
#pragma once

#include "CWnd.h"

class CHeaderCtrl : public CWnd {
public:
  int GetItemCount() const { return int(SendMessage(HDM_GETITEMCOUNT)); }
  BOOL GetItemRect(int index, LPRECT rect) const
  {
    return BOOL(SendMessage(HDM_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(rect)));
  }
};
