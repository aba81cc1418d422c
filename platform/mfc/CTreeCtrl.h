// The tree view: items under items, each with a text and item data.
#pragma once

#include "CWnd.h"

// Wraps the Win32 tree view control by turning each call into a TVM_ message sent to the attached
// window. Items are known only by the HTREEITEM handles the control gives out, and the class keeps
// no list of its own. Texts and item data travel in a TVITEM whose mask says which fields count.
// The navigation calls go through GetNextItem, so a full walk starts at GetRootItem and follows
// children and next siblings until a null handle.
class CTreeCtrl : public CWnd {
public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
  {
    return CWnd::Create(WC_TREEVIEW, nullptr, style, rect, parent, id);
  }
  HTREEITEM InsertItem(const TVINSERTSTRUCT* insert)
  {
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(insert)));
  }
  HTREEITEM InsertItem(LPCSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST)
  {
    // The braces zero the structure and the mask names only the text, so a new item carries no
    // data until SetItemData is called on the returned handle.
    TVINSERTSTRUCT insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<LPSTR>(text);
    return InsertItem(&insert);
  }
  BOOL DeleteItem(HTREEITEM item) { return BOOL(SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item))); }
  BOOL DeleteAllItems() { return DeleteItem(TVI_ROOT); }
  UINT GetCount() const { return UINT(SendMessage(TVM_GETCOUNT)); }
  CString GetItemText(HTREEITEM handle) const
  {
    // The buffer holds 1023 characters and the terminator. A failed read and an item without text
    // both give an empty string.
    char text[1024] = {0};
    TVITEM item{};
    item.mask = TVIF_TEXT | TVIF_HANDLE;
    item.hItem = handle;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    return SendMessage(TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)) ? CString(text) : CString();
  }
  BOOL SetItemText(HTREEITEM handle, LPCSTR text)
  {
    TVITEM item{};
    item.mask = TVIF_TEXT | TVIF_HANDLE;
    item.hItem = handle;
    item.pszText = const_cast<LPSTR>(text);
    return BOOL(SendMessage(TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item)));
  }
  BOOL SetItemData(HTREEITEM handle, DWORD_PTR data)
  {
    TVITEM item{};
    item.mask = TVIF_PARAM | TVIF_HANDLE;
    item.hItem = handle;
    item.lParam = LPARAM(data);
    return BOOL(SendMessage(TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item)));
  }
  DWORD_PTR GetItemData(HTREEITEM handle) const
  {
    TVITEM item{};
    item.mask = TVIF_PARAM | TVIF_HANDLE;
    item.hItem = handle;
    // Zero also stands for a failed read, so callers who must tell the two apart should not store
    // 0 as item data.
    return SendMessage(TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)) ? DWORD_PTR(item.lParam) : 0;
  }
  HTREEITEM GetNextItem(HTREEITEM item, UINT relation) const
  {
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
  }
  // This is the first top-level item; any others are its next siblings.
  HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
  HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
  HTREEITEM GetPrevSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUS); }
  HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
  HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
  BOOL SelectItem(HTREEITEM item) { return BOOL(SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item))); }
};
