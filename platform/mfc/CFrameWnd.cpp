#include "CFrameWnd.h"

#include "CWinApp.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_SIZE()
ON_WM_CLOSE()
ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BOOL CFrameWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                       LPCSTR menuName, DWORD exStyle, void*)
{
  HMENU menu = nullptr;
  if (menuName && !(menu = ::LoadMenu(AfxFindResourceHandle(menuName, RT_MENU), menuName)))
    return FALSE;
  int width = rect.right == 0 && rect.left == CW_USEDEFAULT ? CW_USEDEFAULT : rect.right - rect.left;
  int height = rect.bottom == 0 && rect.top == CW_USEDEFAULT ? CW_USEDEFAULT : rect.bottom - rect.top;
  if (!CreateEx(exStyle, className, windowName, style, rect.left, rect.top, width, height, parent ? parent->m_hWnd : nullptr, menu)) {
    if (menu)
      ::DestroyMenu(menu);
    return FALSE;
  }
  mMenu = menu;
  return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, void* context)
{
  m_nIDHelp = resourceId;
  CString title;
  title.LoadString(resourceId);
  int end = title.Find('\n');
  if (end >= 0)
    title = title.Left(end);
  LPCSTR menuName = QzFindResourceModule(MAKEINTRESOURCE(resourceId), RT_MENU) ? MAKEINTRESOURCE(resourceId) : nullptr;
  if (!Create(nullptr, title, style, rectDefault, parent, menuName, 0, context))
    return FALSE;
  HINSTANCE module = QzFindResourceModule(MAKEINTRESOURCE(resourceId), RT_ICON);
  if (module)
    SetIcon(::LoadIcon(module, MAKEINTRESOURCE(resourceId)), TRUE);
  return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
  if (!cs.lpszClass)
    cs.lpszClass = AfxFrameClassName();
  if (cs.style & FWS_ADDTOTITLE)
    cs.style |= FWS_PREFIXTITLE;
  cs.dwExStyle |= WS_EX_CLIENTEDGE;
  return TRUE;
}

void CFrameWnd::PostNcDestroy()
{
  if (mMenu)
    ::DestroyMenu(std::exchange(mMenu, nullptr));
  // Frames live on the heap and go with their window.
  delete this;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::RecalcLayout(BOOL)
{
  CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST);
  if (!pane)
    return;
  CRect client;
  GetClientRect(&client);
  pane->MoveWindow(&client);
}

void CFrameWnd::ActivateFrame(int command)
{
  ShowWindow(command == -1 ? SW_SHOW : command);
  UpdateWindow();
}

void CFrameWnd::OnSize(UINT type, int, int)
{
  Default();
  if (type != SIZE_MINIMIZED)
    RecalcLayout();
}

void CFrameWnd::OnClose()
{
  DestroyWindow();
}

void CFrameWnd::OnInitMenuPopup(CMenu* popup, UINT, BOOL systemMenu)
{
  if (systemMenu || !popup)
    return;
  CCmdUI state;
  state.m_pMenu = popup->m_hMenu;
  state.m_nIndexMax = UINT(popup->GetMenuItemCount());
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    state.m_nID = popup->GetMenuItemID(int(state.m_nIndex));
    // Separators and sub-menus have no command.
    if (state.m_nID == 0 || state.m_nID == UINT(-1))
      continue;
    state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
  }
}
