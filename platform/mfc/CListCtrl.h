// The list view, in report view: rows of texts under column headers.
#pragma once

#include "CWnd.h"

class CListCtrl : public CWnd {
public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
  {
    return CWnd::Create(WC_LISTVIEW, nullptr, style, rect, parent, id);
  }
  int InsertColumn(int index, LPCSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1)
  {
    LVCOLUMN column{};
    column.mask = LVCF_FMT | LVCF_TEXT | (width >= 0 ? LVCF_WIDTH : 0) | (subItem >= 0 ? LVCF_SUBITEM : 0);
    column.fmt = format;
    column.cx = width;
    column.pszText = const_cast<LPSTR>(heading);
    column.iSubItem = subItem;
    return int(SendMessage(LVM_INSERTCOLUMN, WPARAM(index), reinterpret_cast<LPARAM>(&column)));
  }
  int GetColumnWidth(int column) const { return int(SendMessage(LVM_GETCOLUMNWIDTH, WPARAM(column))); }
  int InsertItem(int index, LPCSTR text)
  {
    LVITEM item{};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = const_cast<LPSTR>(text);
    return int(SendMessage(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)));
  }
  BOOL SetItemText(int index, int subItem, LPCSTR text)
  {
    LVITEM item{};
    item.iSubItem = subItem;
    item.pszText = const_cast<LPSTR>(text);
    return BOOL(SendMessage(LVM_SETITEMTEXT, WPARAM(index), reinterpret_cast<LPARAM>(&item)));
  }
  CString GetItemText(int index, int subItem) const
  {
    char text[1024];
    LVITEM item{};
    item.iSubItem = subItem;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    int length = int(SendMessage(LVM_GETITEMTEXT, WPARAM(index), reinterpret_cast<LPARAM>(&item)));
    return CString(text, length);
  }
  int GetItemCount() const { return int(SendMessage(LVM_GETITEMCOUNT)); }
  BOOL DeleteItem(int index) { return BOOL(SendMessage(LVM_DELETEITEM, WPARAM(index))); }
  BOOL DeleteAllItems() { return BOOL(SendMessage(LVM_DELETEALLITEMS)); }
};
