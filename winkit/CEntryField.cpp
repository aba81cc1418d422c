/*
 * Turns Enter's key-up and the loss of focus into the same commit broadcast, each after the base
 * class has handled the message.
 */
#include "CEntryField.h"

BEGIN_MESSAGE_MAP(CEntryField, CEdit)
ON_WM_KILLFOCUS()
ON_WM_KEYUP()
END_MESSAGE_MAP()

BOOL CEntryField::PreCreateWindow(CREATESTRUCT& cs)
{
  SinkBorder(cs);
  return CEdit::PreCreateWindow(cs);
}

void CEntryField::SinkBorder(CREATESTRUCT& cs)
{
  if (cs.style & WS_BORDER) {
    cs.style &= ~WS_BORDER;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
  }
}

void CEntryField::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
  CEdit::OnKeyUp(key, repeat, flags);
  if (key != VK_RETURN)
    return;
  Broadcast(kEntryCommitted, static_cast<CEntryField*>(this), nullptr);
  SetFocus();
  // From 0 to -1 is the whole text, so the next character typed replaces it.
  SetSel(0, -1);
  SendMessage(EM_SCROLLCARET);
}

void CEntryField::OnKillFocus(CWnd* newWindow)
{
  CEdit::OnKillFocus(newWindow);
  Broadcast(kEntryCommitted, static_cast<CEntryField*>(this), nullptr);
}
