/*
 * Creates a dialog from its template, moves it into a host window and fits it there. Both
 * CreateInWindow overloads share CreateIn and differ only in the area they fill: the client area,
 * or a tab control's display area.
 */
#include "CPanel.h"

BEGIN_MESSAGE_MAP(CPanel, CDialog)
ON_WM_KEYUP()
ON_WM_SHOWWINDOW()
ON_WM_CLOSE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CPanel::CPanel(unsigned int dialogId, CWnd* parent) : CDialog(dialogId, parent), mId(dialogId) {}

bool CPanel::CreateIn(CWnd* window)
{
  if (!window || !Create(mId, nullptr))
    return false;
  SetParent(window);
  ShowWindow(SW_HIDE);
  return true;
}

bool CPanel::CreateInWindow(CWnd* window)
{
  if (!CreateIn(window))
    return false;
  FitInWindow(window);
  return true;
}

// The pointer's static type picks the overload: a tab control passed as CWnd* would have its tabs
// covered too.
bool CPanel::CreateInWindow(CTabCtrl* tab)
{
  if (!CreateIn(tab))
    return false;
  FitInWindow(tab);
  return true;
}

void CPanel::FitInWindow(CWnd* window)
{
  if (!window)
    return;
  CRect client;
  window->GetClientRect(&client);
  MoveWindow(client.left, client.top, client.Width(), client.Height(), TRUE);
}

void CPanel::FitInWindow(CTabCtrl* tab)
{
  if (!tab)
    return;
  CRect area;
  tab->GetClientRect(&area);
  tab->AdjustRect(FALSE, &area);
  MoveWindow(area.left, area.top, area.Width(), area.Height(), TRUE);
}

BOOL CPanel::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
  // Bypasses CDialog's version, which would offer an unhandled command to the parent window and
  // the application thread.
  return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CPanel::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
  CDialog::OnKeyUp(key, repeat, flags);
}

void CPanel::OnShowWindow(BOOL show, UINT status)
{
  CDialog::OnShowWindow(show, status);
}

void CPanel::OnClose()
{
  CDialog::OnClose();
}

void CPanel::OnDestroy()
{
  CDialog::OnDestroy();
}
