// Combo boxes with per-item data and the platform's search rules: FindString matches a
// prefix, FindStringExact the whole text, both ignoring case and wrapping after the last item.
// An owner-drawn combo draws, measures, orders and lets go of its items in the overridables.
#pragma once

#include "CWnd.h"

// Puts typed functions over the CB_ messages of a combo box window, which itself keeps the items,
// the selection and the edit text. Indexes count from 0, and CB_ERR (-1) reports a failure. A
// search begins after its `start` item, so -1 begins at the first. Owner-draw requests come in
// through OnChildNotify.
class CComboBox : public CWnd {
public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
  {
    return CWnd::Create(WC_COMBOBOX, nullptr, style, rect, parent, id);
  }
  // With CBS_SORT the item goes to its sorted place, so use the returned index for SetItemData and
  // not the count.
  int AddString(LPCSTR text) { return int(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
  // Index -1 appends, and the list is not sorted even with CBS_SORT.
  int InsertString(int index, LPCSTR text)
  {
    return int(SendMessage(CB_INSERTSTRING, WPARAM(index), reinterpret_cast<LPARAM>(text)));
  }
  // Answers the number of items left; the items after the deleted one move down by one.
  int DeleteString(UINT index) { return int(SendMessage(CB_DELETESTRING, index)); }
  void ResetContent() { SendMessage(CB_RESETCONTENT); }
  int GetCount() const { return int(SendMessage(CB_GETCOUNT)); }
  int GetCurSel() const { return int(SendMessage(CB_GETCURSEL)); }
  int SetCurSel(int index) { return int(SendMessage(CB_SETCURSEL, WPARAM(index))); }
  // `text` needs room for GetLBTextLen(index) + 1 characters, as no size is passed.
  int GetLBText(int index, LPSTR text) const
  {
    return int(SendMessage(CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text)));
  }
  void GetLBText(int index, CString& text) const
  {
    int length = GetLBTextLen(index);
    // A bad index gives -1, which must not reach GetBuffer as a length.
    if (length < 0) {
      text.Empty();
      return;
    }
    GetLBText(index, text.GetBuffer(length));
    text.ReleaseBuffer();
  }
  int GetLBTextLen(int index) const { return int(SendMessage(CB_GETLBTEXTLEN, WPARAM(index))); }
  int SetItemData(int index, DWORD_PTR data) { return int(SendMessage(CB_SETITEMDATA, WPARAM(index), LPARAM(data))); }
  // A failure is also -1, so a stored -1 cannot be told from a bad index.
  DWORD_PTR GetItemData(int index) const { return DWORD_PTR(SendMessage(CB_GETITEMDATA, WPARAM(index))); }
  int SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }
  void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
  int FindString(int start, LPCSTR text) const
  {
    return int(SendMessage(CB_FINDSTRING, WPARAM(start), reinterpret_cast<LPARAM>(text)));
  }
  int FindStringExact(int start, LPCSTR text) const
  {
    return int(SendMessage(CB_FINDSTRINGEXACT, WPARAM(start), reinterpret_cast<LPARAM>(text)));
  }
  int SelectString(int start, LPCSTR text)
  {
    return int(SendMessage(CB_SELECTSTRING, WPARAM(start), reinterpret_cast<LPARAM>(text)));
  }
  void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, show); }
  BOOL GetDroppedState() const { return BOOL(SendMessage(CB_GETDROPPEDSTATE)); }
  BOOL LimitText(int length) { return BOOL(SendMessage(CB_LIMITTEXT, WPARAM(length))); }
  // Each end is cut to 16 bits. An end of -1 becomes 0xFFFF, which the control takes as the end of
  // the text, so (0, -1) selects it all.
  BOOL SetEditSel(int start, int end) { return BOOL(SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(WORD(start), WORD(end)))); }
  DWORD GetEditSel() const { return DWORD(SendMessage(CB_GETEDITSEL)); }
  int SetDroppedWidth(UINT width) { return int(SendMessage(CB_SETDROPPEDWIDTH, width)); }

  virtual void DrawItem(LPDRAWITEMSTRUCT item);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT item);
  virtual int CompareItem(LPCOMPAREITEMSTRUCT item);
  virtual void DeleteItem(LPDELETEITEMSTRUCT item);

protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
