/*
 * Finds the handler of a command or notification and runs it. OnCmdMsg splits its code,
 * FindMessageEntry walks the tables from the most derived class to the base, and the entry's
 * function makes the call. CCmdUI::DoUpdate sends itself along the same route, and the handler
 * answers by calling its members.
 */
#include "CCmdTarget.h"

#include "CWnd.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
  // Only the end mark: the null handler stops the search of this table, and the null base link
  // below ends the chain.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP map = {nullptr, entries};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
  return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT code, UINT id) const
{
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
    for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn; ++entry)
      if (entry->nMessage == message && entry->nCode == code && entry->nID <= id && id <= entry->nLastID)
        return entry;
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
  UINT message = WM_COMMAND;
  UINT code = UINT(nCode);
  // The update code is all ones and must stay whole. Others are split: MAKELONG(EN_CHANGE,
  // WM_COMMAND), 0x01110300, gives message 0x0111 and code 0x0300, while CN_COMMAND has no high
  // word and gets WM_COMMAND.
  if (UINT(nCode) != CN_UPDATE_COMMAND_UI) {
    message = HIWORD(UINT(nCode)) ? HIWORD(UINT(nCode)) : WM_COMMAND;
    code = LOWORD(UINT(nCode));
  }
  // A WM_NOTIFY code is a negative number in the low word.
  if (message == WM_NOTIFY)
    code = UINT(int(short(code)));
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, code, nID);
  if (!entry)
    return FALSE;
  if (pHandlerInfo) {
    pHandlerInfo->pTarget = this;
    pHandlerInfo->pEntry = entry;
    return TRUE;
  }
  return BOOL(entry->pfn(this, AFX_MSGCALL{message, WPARAM(nID), 0, pExtra}));
}

void CCmdUI::Enable(BOOL on)
{
  if (m_pMenu)
    EnableMenuItem(m_pMenu, m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
  else if (m_pOther)
    m_pOther->EnableWindow(on);
  m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int check)
{
  if (m_pMenu)
    CheckMenuItem(m_pMenu, m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
  else if (m_pOther)
    m_pOther->SendMessage(BM_SETCHECK, WPARAM(check), 0);
}

void CCmdUI::SetRadio(BOOL on)
{
  SetCheck(on ? 1 : 0);
}

void CCmdUI::SetText(LPCSTR text)
{
  if (m_pMenu) {
    // ModifyMenu replaces the item's state too, so the old bits are read and passed on.
    UINT state = GetMenuState(m_pMenu, m_nIndex, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    ModifyMenu(m_pMenu, m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, text);
  } else if (m_pOther) {
    m_pOther->SetWindowText(text);
  }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler)
{
  if (!target)
    return FALSE;
  // Cleared first, or the answer for an earlier command would count for this one.
  m_bEnableChanged = FALSE;
  BOOL handled = target->OnCmdMsg(m_nID, int(CN_UPDATE_COMMAND_UI), this, nullptr);
  if (disableIfNoHandler && !m_bEnableChanged) {
    // With `info` given the command is looked up and not run.
    AFX_CMDHANDLERINFO info{nullptr, nullptr};
    if (!target->OnCmdMsg(m_nID, CN_COMMAND, this, &info))
      Enable(FALSE);
  }
  return handled;
}
