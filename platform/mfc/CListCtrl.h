// The list view, in report view: rows of texts and images under column headers.
#pragma once

#include "CHeaderCtrl.h"
#include "CImageList.h"
#include "CWnd.h"

// Wraps a list view window: calls become LVM_ messages, and the control keeps the rows, columns
// and states. Item calls fill an LVITEM, whose mask says which fields count, and the short
// InsertItem forms pass through the long one to the one that sends the message. The window must
// exist before rows or columns are added. The only state of its own is m_header, a wrapper
// refilled whenever the header is asked for.
class CListCtrl : public CWnd {
public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
  {
    return CWnd::Create(WC_LISTVIEW, nullptr, style, rect, parent, id);
  }
  int InsertColumn(int index, LPCSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1)
  {
    LVCOLUMN column{};
    // A width or subItem of -1 leaves its flag out of the mask, so the control ignores that field
    // and uses its default.
    column.mask = LVCF_FMT | LVCF_TEXT | (width >= 0 ? LVCF_WIDTH : 0) | (subItem >= 0 ? LVCF_SUBITEM : 0);
    column.fmt = format;
    column.cx = width;
    column.pszText = const_cast<LPSTR>(heading);
    column.iSubItem = subItem;
    return int(SendMessage(LVM_INSERTCOLUMN, WPARAM(index), reinterpret_cast<LPARAM>(&column)));
  }
  BOOL DeleteColumn(int column) { return BOOL(SendMessage(LVM_DELETECOLUMN, WPARAM(column))); }
  BOOL GetColumn(int index, LVCOLUMN* column) const
  {
    return BOOL(SendMessage(LVM_GETCOLUMN, WPARAM(index), reinterpret_cast<LPARAM>(column)));
  }
  int GetColumnWidth(int column) const { return int(SendMessage(LVM_GETCOLUMNWIDTH, WPARAM(column))); }
  BOOL SetColumnWidth(int column, int width)
  {
    // Only the low 16 bits of the width travel: -1, which is LVSCW_AUTOSIZE, goes as 0xFFFF.
    return BOOL(SendMessage(LVM_SETCOLUMNWIDTH, WPARAM(column), MAKELPARAM(WORD(width), 0)));
  }
  // A wrapper of the header that the list view owns; null while the list has no window.
  CHeaderCtrl* GetHeaderCtrl() const
  {
    // Asked for anew on each call, so the wrapper follows the present window. Callers share this
    // one object and must not delete it.
    m_header.m_hWnd = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    return m_header.m_hWnd ? &m_header : nullptr;
  }
  DWORD GetExtendedStyle() const { return DWORD(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
  DWORD SetExtendedStyle(DWORD style) { return DWORD(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LPARAM(style))); }

  int InsertItem(const LVITEM* item) { return int(SendMessage(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(item))); }
  // The zeros are placeholders; with LVIF_TEXT alone, only the text is read.
  int InsertItem(int index, LPCSTR text) { return InsertItem(LVIF_TEXT, index, text, 0, 0, 0, 0); }
  int InsertItem(int index, LPCSTR text, int image) { return InsertItem(LVIF_TEXT | LVIF_IMAGE, index, text, 0, 0, image, 0); }
  int InsertItem(UINT mask, int index, LPCSTR text, UINT state, UINT stateMask, int image, LPARAM data)
  {
    LVITEM item{};
    // The caller's mask must name each field it wants used, or the value is ignored without an
    // error.
    item.mask = mask;
    item.iItem = index;
    item.state = state;
    item.stateMask = stateMask;
    item.pszText = const_cast<LPSTR>(text);
    item.iImage = image;
    item.lParam = data;
    return InsertItem(&item);
  }
  BOOL GetItem(LVITEM* item) const { return BOOL(SendMessage(LVM_GETITEM, 0, reinterpret_cast<LPARAM>(item))); }
  BOOL SetItem(const LVITEM* item) { return BOOL(SendMessage(LVM_SETITEM, 0, reinterpret_cast<LPARAM>(item))); }
  BOOL SetItemText(int index, int subItem, LPCSTR text)
  {
    // The row goes in the message and the column in the record; subItem 0 is the row's own label.
    // This message needs no mask.
    LVITEM item{};
    item.iSubItem = subItem;
    item.pszText = const_cast<LPSTR>(text);
    return BOOL(SendMessage(LVM_SETITEMTEXT, WPARAM(index), reinterpret_cast<LPARAM>(&item)));
  }
  CString GetItemText(int index, int subItem) const
  {
    // Holds 1023 characters and a NUL; a longer text comes back cut.
    char text[1024];
    LVITEM item{};
    item.iSubItem = subItem;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    int length = int(SendMessage(LVM_GETITEMTEXT, WPARAM(index), reinterpret_cast<LPARAM>(&item)));
    return CString(text, length);
  }
  BOOL SetItemData(int index, DWORD_PTR data)
  {
    LVITEM item{};
    // With this flag alone, the row's text, image and state stay as they are.
    item.mask = LVIF_PARAM;
    item.iItem = index;
    item.lParam = LPARAM(data);
    return SetItem(&item);
  }
  DWORD_PTR GetItemData(int index) const
  {
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    // 0 means either a failed call or stored data of 0; the caller can't tell them apart.
    return GetItem(&item) ? DWORD_PTR(item.lParam) : 0;
  }
  BOOL SetItemState(int index, UINT state, UINT mask)
  {
    LVITEM item{};
    item.state = state;
    // Only bits in the mask change: state 0 with mask LVIS_SELECTED deselects the row and keeps
    // its focus. Index -1 applies the change to all rows.
    item.stateMask = mask;
    return BOOL(SendMessage(LVM_SETITEMSTATE, WPARAM(index), reinterpret_cast<LPARAM>(&item)));
  }
  UINT GetItemState(int index, UINT mask) const { return UINT(SendMessage(LVM_GETITEMSTATE, WPARAM(index), LPARAM(mask))); }
  // The search begins after the index, so -1 includes the first row. To walk the selection, pass
  // LVNI_SELECTED and feed each answer back in until it is -1.
  int GetNextItem(int index, int flags) const { return int(SendMessage(LVM_GETNEXTITEM, WPARAM(index), LPARAM(flags))); }
  UINT GetSelectedCount() const { return UINT(SendMessage(LVM_GETSELECTEDCOUNT)); }
  int GetItemCount() const { return int(SendMessage(LVM_GETITEMCOUNT)); }
  BOOL DeleteItem(int index) { return BOOL(SendMessage(LVM_DELETEITEM, WPARAM(index))); }
  BOOL DeleteAllItems() { return BOOL(SendMessage(LVM_DELETEALLITEMS)); }

  // The rectangle of LVIR_BOUNDS, LVIR_ICON or LVIR_LABEL, in client coordinates.
  BOOL GetItemRect(int index, LPRECT rect, UINT code) const
  {
    if (!rect)
      return FALSE;
    // The message reads the wanted part from left and then overwrites the whole rectangle, so what
    // the caller had in it is lost.
    rect->left = LONG(code);
    return BOOL(SendMessage(LVM_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(rect)));
  }
  int HitTest(LVHITTESTINFO* info) const { return int(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(info))); }
  int HitTest(CPoint point, UINT* flags = nullptr) const
  {
    LVHITTESTINFO info{};
    info.pt = point;
    // The row is -1 when the point hits none; the flags are still filled in and tell where it
    // fell.
    int row = HitTest(&info);
    if (flags)
      *flags = info.flags;
    return row;
  }

  // The control shows the list but does not own it.
  HIMAGELIST SetImageList(CImageList* list, int which)
  {
    // Answers the list that was set before; a null list removes the present one. The CImageList
    // must outlive its use here, since its destructor destroys the images.
    return reinterpret_cast<HIMAGELIST>(
        SendMessage(LVM_SETIMAGELIST, WPARAM(which), reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr)));
  }
  HIMAGELIST GetImageList(int which) const { return reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, WPARAM(which))); }

private:
  // Mutable because GetHeaderCtrl is const yet stores the handle here.
  mutable CHeaderCtrl m_header;
};
