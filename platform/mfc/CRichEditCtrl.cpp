/*
 * Wraps the selection and formatting messages of a rich edit control, filling in the structures
 * they pass.
 */
#include "CRichEditCtrl.h"

void CRichEditCtrl::SetSel(long start, long end)
{
  // A range of 0 to -1 selects the whole text.
  CHARRANGE range{LONG(start), LONG(end)};
  SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

void CRichEditCtrl::GetSel(long& start, long& end) const
{
  CHARRANGE range{0, 0};
  SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  start = range.cpMin;
  end = range.cpMax;
}

DWORD CRichEditCtrl::CharFormat(WPARAM scope, CHARFORMAT& format) const
{
  // The control tells the structure's version by its size, so this must be set before sending,
  // even for a read.
  format.cbSize = sizeof(CHARFORMAT);
  return DWORD(SendMessage(EM_GETCHARFORMAT, scope, reinterpret_cast<LPARAM>(&format)));
}

BOOL CRichEditCtrl::SetCharFormat(WPARAM scope, CHARFORMAT& format)
{
  format.cbSize = sizeof(CHARFORMAT);
  return BOOL(SendMessage(EM_SETCHARFORMAT, scope, reinterpret_cast<LPARAM>(&format)));
}

DWORD CRichEditCtrl::GetParaFormat(PARAFORMAT& format) const
{
  format.cbSize = sizeof(PARAFORMAT);
  return DWORD(SendMessage(EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format)));
}

BOOL CRichEditCtrl::SetParaFormat(PARAFORMAT& format)
{
  format.cbSize = sizeof(PARAFORMAT);
  return BOOL(SendMessage(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format)));
}

// Loads nothing itself: a nonzero answer means the rich edit class is already registered.
BOOL AfxInitRichEdit()
{
  WNDCLASS windowClass{};
  return GetClassInfo(nullptr, RICHEDIT_CLASS10A, &windowClass);
}
