/*
 * Creates dialogs from resource templates and routes their messages and commands to the C++
 * object. Both DoModal and Create find the template, then hook window creation so that the new
 * window is tied to this object before WM_INITDIALOG arrives. Initialisation copies members to the
 * controls, and OnOK copies them back before closing.
 */
#include "CDialog.h"

#include "CWinApp.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent)
  : m_lpszTemplateName(MAKEINTRESOURCE(templateId)), m_nIDHelp(templateId), m_pParentWnd(parent)
{
}

const DLGTEMPLATE* CDialog::FindTemplate(HINSTANCE* module) const
{
  *module = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
  HRSRC resource = *module ? FindResource(*module, m_lpszTemplateName, RT_DIALOG) : nullptr;
  return resource ? static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(*module, resource))) : nullptr;
}

HWND CDialog::ParentWindow() const
{
  if (m_pParentWnd)
    return m_pParentWnd->GetSafeHwnd();
  // The main window may be this very dialog, which cannot be its own parent; it then gets none.
  CWnd* main = AfxGetMainWnd();
  return main && main != this ? main->GetSafeHwnd() : nullptr;
}

INT_PTR CDialog::DoModal()
{
  HINSTANCE module;
  const DLGTEMPLATE* dialog = FindTemplate(&module);
  // A missing template gives -1, which keeps it apart from the IDOK and IDCANCEL results.
  if (!dialog)
    return -1;
  // No dialog procedure is passed below, so the hook has to be in place before the call and taken
  // off after it.
  AfxHookWindowCreate(this);
  INT_PTR result = ::DialogBoxIndirectParam(module, dialog, ParentWindow(), nullptr, 0);
  AfxUnhookWindowCreate();
  return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
  m_lpszTemplateName = MAKEINTRESOURCE(templateId);
  m_nIDHelp = templateId;
  m_pParentWnd = parent;
  HINSTANCE module;
  const DLGTEMPLATE* dialog = FindTemplate(&module);
  if (!dialog)
    return FALSE;
  AfxHookWindowCreate(this);
  HWND window = ::CreateDialogIndirectParam(module, dialog, ParentWindow(), nullptr, 0);
  AfxUnhookWindowCreate();
  // A window alone is not enough: the hook must also have attached it to this object.
  return window != nullptr && m_hWnd == window;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
  return OnInitDialog();
}

BOOL CDialog::OnInitDialog()
{
  // An override that skips this base call leaves the controls without the members' values.
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK()
{
  // A refused value keeps the dialog open, with the focus where the exchange put it.
  if (!UpdateData(TRUE))
    return;
  EndDialog(IDOK);
}

void CDialog::OnCancel()
{
  // No UpdateData here, so what the user typed does not reach the members.
  EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int result)
{
  ::EndDialog(m_hWnd, result);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  // Commands a dialog does not handle go on to its owner, then to the application.
  if ((UINT(nCode) != CN_COMMAND && UINT(nCode) != CN_UPDATE_COMMAND_UI) || nID >= 0xF000)
    return FALSE;
  CWnd* owner = GetOwner();
  // An owner equal to this dialog would send the command round in endless recursion.
  if (owner && owner != this && owner->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
