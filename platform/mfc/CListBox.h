// List boxes with per-item data and the platform's search rules.
#pragma once

#include "CWnd.h"

// Wraps a list box window, turning each call into one LB_ message or, for GetText, two. The
// control holds all the strings, data and selection; the object adds no state, so the window must
// exist before other calls are made. Errors come back as the control's negative codes, not as
// exceptions.
class CListBox : public CWnd {
public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
  {
    return CWnd::Create(WC_LISTBOX, nullptr, style, rect, parent, id);
  }
  int AddString(LPCSTR text) { return int(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
  // Index -1 appends. Unlike AddString, this doesn't sort, even in a list with LBS_SORT.
  int InsertString(int index, LPCSTR text)
  {
    return int(SendMessage(LB_INSERTSTRING, WPARAM(index), reinterpret_cast<LPARAM>(text)));
  }
  int DeleteString(UINT index) { return int(SendMessage(LB_DELETESTRING, index)); }
  void ResetContent() { SendMessage(LB_RESETCONTENT); }
  int GetCount() const { return int(SendMessage(LB_GETCOUNT)); }
  int GetCurSel() const { return int(SendMessage(LB_GETCURSEL)); }
  // Index -1 clears the selection, and the answer is then LB_ERR although nothing failed.
  int SetCurSel(int index) { return int(SendMessage(LB_SETCURSEL, WPARAM(index))); }
  int GetTextLen(int index) const { return int(SendMessage(LB_GETTEXTLEN, WPARAM(index))); }
  void GetText(int index, CString& text) const
  {
    // The length leaves out the closing NUL, for which GetBuffer adds room; a bad index gives -1
    // and an empty text.
    int length = GetTextLen(index);
    if (length < 0) {
      text.Empty();
      return;
    }
    SendMessage(LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.GetBuffer(length)));
    text.ReleaseBuffer();
  }
  int SetItemData(int index, DWORD_PTR data) { return int(SendMessage(LB_SETITEMDATA, WPARAM(index), LPARAM(data))); }
  DWORD_PTR GetItemData(int index) const { return DWORD_PTR(SendMessage(LB_GETITEMDATA, WPARAM(index))); }
  // The search starts after that item and wraps round; -1 searches from the top.
  int FindString(int start, LPCSTR text) const
  {
    return int(SendMessage(LB_FINDSTRING, WPARAM(start), reinterpret_cast<LPARAM>(text)));
  }
  int FindStringExact(int start, LPCSTR text) const
  {
    return int(SendMessage(LB_FINDSTRINGEXACT, WPARAM(start), reinterpret_cast<LPARAM>(text)));
  }
  // Selects the first item after `start` that begins with the text, ignoring case.
  int SelectString(int start, LPCSTR text)
  {
    return int(SendMessage(LB_SELECTSTRING, WPARAM(start), reinterpret_cast<LPARAM>(text)));
  }
};

// List box notifications in message maps.
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
