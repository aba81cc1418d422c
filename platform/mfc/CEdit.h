// Edit controls, single- or multi-line.
#pragma once

#include "CWnd.h"

// A thin layer over the standard edit control: the text, selection and modified flag live in the
// window, and the methods just send it messages, so a window must exist first.
class CEdit : public CWnd {
public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
  {
    return CWnd::Create(WC_EDIT, nullptr, style, rect, parent, id);
  }
  // From start up to end; start -1 removes the selection, end -1 runs to the end.
  void SetSel(int start, int end, BOOL noScroll = FALSE)
  {
    (void)noScroll;
    SendMessage(EM_SETSEL, WPARAM(start), LPARAM(end));
  }
  void GetSel(int& start, int& end) const
  {
    DWORD first = 0, last = 0;
    // The positions come back through pointers because the message's return value packs each into
    // 16 bits, too few for 70000.
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
    start = int(first);
    end = int(last);
  }
  // The zero makes the replacement one that the user cannot undo.
  void ReplaceSel(LPCSTR text) { SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text)); }
  // Zero asks for the control's largest limit, not for an empty text.
  void LimitText(int length = 0) { SendMessage(EM_LIMITTEXT, WPARAM(length)); }
  void SetLimitText(UINT length) { SendMessage(EM_SETLIMITTEXT, length); }
  BOOL SetReadOnly(BOOL readOnly = TRUE) { return BOOL(SendMessage(EM_SETREADONLY, readOnly)); }
  BOOL GetModify() const { return BOOL(SendMessage(EM_GETMODIFY)); }
  void SetModify(BOOL modified = TRUE) { SendMessage(EM_SETMODIFY, modified); }
};
