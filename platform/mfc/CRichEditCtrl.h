// The rich edit control: formatted text with the selection's and the default character
// format, paragraph alignment, streaming as RTF or plain text, clipboard and undo.
#pragma once

#include "CWnd.h"

class CRichEditCtrl : public CWnd {
public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
  {
    return CWnd::Create(RICHEDIT_CLASS10A, nullptr, style, rect, parent, id);
  }

  // From start up to end; 0 to -1 selects everything, a start of -1 removes the selection.
  void SetSel(long start, long end);
  void GetSel(long& start, long& end) const;
  void ReplaceSel(LPCSTR text) { SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text)); }
  long GetTextLength() const { return long(SendMessage(WM_GETTEXTLENGTH)); }

  // The Get functions answer the mask of the attributes that hold for the whole selection.
  DWORD GetSelectionCharFormat(CHARFORMAT& format) const { return CharFormat(SCF_SELECTION, format); }
  DWORD GetDefaultCharFormat(CHARFORMAT& format) const { return CharFormat(SCF_DEFAULT, format); }
  BOOL SetSelectionCharFormat(CHARFORMAT& format) { return SetCharFormat(SCF_SELECTION, format); }
  BOOL SetDefaultCharFormat(CHARFORMAT& format) { return SetCharFormat(SCF_DEFAULT, format); }
  DWORD GetParaFormat(PARAFORMAT& format) const;
  BOOL SetParaFormat(PARAFORMAT& format);

  // SF_TEXT or SF_RTF, with SFF_SELECTION for the selection alone; answers the bytes moved.
  long StreamIn(int format, EDITSTREAM& stream)
  {
    return long(SendMessage(EM_STREAMIN, WPARAM(format), reinterpret_cast<LPARAM>(&stream)));
  }
  long StreamOut(int format, EDITSTREAM& stream)
  {
    return long(SendMessage(EM_STREAMOUT, WPARAM(format), reinterpret_cast<LPARAM>(&stream)));
  }

  DWORD SetEventMask(DWORD mask) { return DWORD(SendMessage(EM_SETEVENTMASK, 0, LPARAM(mask))); }
  DWORD GetEventMask() const { return DWORD(SendMessage(EM_GETEVENTMASK)); }
  // Answers the colour before.
  COLORREF SetBackgroundColor(BOOL systemColour, COLORREF colour)
  {
    return COLORREF(SendMessage(EM_SETBKGNDCOLOR, WPARAM(systemColour), LPARAM(colour)));
  }
  BOOL SetReadOnly(BOOL readOnly = TRUE) { return BOOL(SendMessage(EM_SETREADONLY, WPARAM(readOnly))); }

  void Copy() { SendMessage(WM_COPY); }
  void Paste() { SendMessage(WM_PASTE); }
  void Clear() { SendMessage(WM_CLEAR); }
  void Undo() { SendMessage(EM_UNDO); }
  BOOL CanUndo() const { return BOOL(SendMessage(EM_CANUNDO)); }
  // A format of 0 asks for any format the control can paste.
  BOOL CanPaste(UINT format = 0) const { return BOOL(SendMessage(EM_CANPASTE, format)); }
  void EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }

private:
  DWORD CharFormat(WPARAM scope, CHARFORMAT& format) const;
  BOOL SetCharFormat(WPARAM scope, CHARFORMAT& format);
};

// Makes sure the rich edit control's class exists; FALSE when it does not.
BOOL AfxInitRichEdit();
