/*
 * Creates a page as a modeless child of a tab control, hidden and fitted to the tab's display
 * area, and leaves the window messages to MFC.
 */
#include "CScreenCapturePage.h"

BEGIN_MESSAGE_MAP(CScreenCapturePage, CDialog)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CScreenCapturePage::CScreenCapturePage(unsigned int templateId, CWnd* parent)
  : CDialog(templateId, parent), mTemplateId(templateId)
{
}

bool CScreenCapturePage::CreateInWindow(CTabCtrl* tab)
{
  if (!tab || !Create(mTemplateId, tab))
    return false;
  ShowWindow(SW_HIDE);
  CRect area;
  tab->GetClientRect(&area);
  // FALSE turns the tab's client area into its display area, leaving out the row of tabs.
  tab->AdjustRect(FALSE, &area);
  MoveWindow(&area, TRUE);
  return true;
}

int CScreenCapturePage::OnCreate(LPCREATESTRUCT create)
{
  return CDialog::OnCreate(create) == -1 ? -1 : 0;
}

void CScreenCapturePage::OnClose()
{
  CDialog::OnClose();
}

void CScreenCapturePage::OnDestroy()
{
  CWnd::OnDestroy();
}
