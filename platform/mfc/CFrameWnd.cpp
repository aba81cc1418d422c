/*
 * Runs a top-level frame window: it creates the window with its menu and accelerators, routes
 * commands to itself and then to the application, and shares the client area among control bars
 * and a pane. Changes to bars (docking, floating, showing, resizing) end in RecalcLayout, which
 * cuts each visible bar's strip off the client rectangle and gives the pane the rest. The four
 * dock bars sit in mDockBars, while other bars are found by walking the child windows. The object
 * deletes itself after its window is destroyed, so frames must be made with new.
 */
#include "CFrameWnd.h"

#include "CDockContext.h"
#include "CMiniDockFrameWnd.h"
#include "CStatusBar.h"
#include "CWinApp.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_SIZE()
ON_WM_CLOSE()
ON_WM_INITMENUPOPUP()
ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)
ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
ON_UPDATE_COMMAND_UI_RANGE(ID_INDICATOR_CAPS, ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BOOL CFrameWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                       LPCSTR menuName, DWORD exStyle, void*)
{
  HMENU menu = nullptr;
  // A menu that was named but can't be loaded fails the whole creation, before any window exists.
  if (menuName && !(menu = ::LoadMenu(AfxFindResourceHandle(menuName, RT_MENU), menuName)))
    return FALSE;
  // CW_USEDEFAULT is the smallest int, so subtracting it from 0 would overflow; rectDefault
  // therefore passes it on as the width and height.
  int width = rect.right == 0 && rect.left == CW_USEDEFAULT ? CW_USEDEFAULT : rect.right - rect.left;
  int height = rect.bottom == 0 && rect.top == CW_USEDEFAULT ? CW_USEDEFAULT : rect.bottom - rect.top;
  if (!CreateEx(exStyle, className, windowName, style, rect.left, rect.top, width, height, parent ? parent->m_hWnd : nullptr, menu)) {
    // mMenu is set only on success, so until then the menu has to be destroyed here.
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
  // The menu is optional: Create fails on a name it can't load, so it gets null when no module has
  // one.
  LPCSTR menuName = QzFindResourceModule(MAKEINTRESOURCE(resourceId), RT_MENU) ? MAKEINTRESOURCE(resourceId) : nullptr;
  if (!Create(nullptr, title, style, rectDefault, parent, menuName, 0, context))
    return FALSE;
  // The result is ignored, as a frame may have no accelerators.
  LoadAccelTable(MAKEINTRESOURCE(resourceId));
  HINSTANCE module = QzFindResourceModule(MAKEINTRESOURCE(resourceId), RT_ICON);
  if (module)
    SetIcon(::LoadIcon(module, MAKEINTRESOURCE(resourceId)), TRUE);
  return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
  // LoadFrame passes no class name, so its frames get the framework's class here.
  if (!cs.lpszClass)
    cs.lpszClass = AfxFrameClassName();
  if (cs.style & FWS_ADDTOTITLE)
    cs.style |= FWS_PREFIXTITLE;
  cs.dwExStyle |= WS_EX_CLIENTEDGE;
  return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(LPCSTR resourceName)
{
  if (m_hAccelTable)
    return FALSE;
  m_hAccelTable = ::LoadAccelerators(AfxFindResourceHandle(resourceName, RT_ACCELERATOR), resourceName);
  return m_hAccelTable != nullptr;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* message)
{
  // The base class has the first say; only a message it leaves is tried as an accelerator.
  if (CWnd::PreTranslateMessage(message))
    return TRUE;
  return m_hAccelTable && ::TranslateAccelerator(m_hWnd, m_hAccelTable, message);
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // Counts the nested messages in progress. On a close, WM_CLOSE makes it 1 and DestroyWindow
  // sends WM_NCDESTROY at 2; PostNcDestroy then only sets mWindowGone, and the object is deleted
  // when the count is back at 0. Deleting sooner would leave OnClose running on a dead object.
  // Nothing may touch a member after the delete, which is why the result is a local.
  ++mHandling;
  LRESULT result = CWnd::WindowProc(message, wParam, lParam);
  if (--mHandling == 0 && mWindowGone)
    delete this;
  return result;
}

void CFrameWnd::PostNcDestroy()
{
  if (mMenu)
    ::DestroyMenu(std::exchange(mMenu, nullptr));
  if (m_hAccelTable)
    ::DestroyAcceleratorTable(std::exchange(m_hAccelTable, nullptr));
  // Frames live on the heap and go with their window.
  if (mHandling > 0)
    mWindowGone = true;
  else
    delete this;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
  // The application gets only the commands that the frame and its base class leave.
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

namespace {

// In the order they take their room: the top and bottom across the whole frame.
const UINT kDockBarIds[4] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT};
// Runs parallel to kDockBarIds and mDockBars: one index means the same side in all three.
const DWORD kDockBarSides[4] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};

// Cuts a bar of that size off the side of the client area; answers the bar's rectangle.
CRect TakeSide(CRect& client, DWORD side, CSize size)
{
  // Starts as the whole client area; each branch then moves one edge of the bar and the facing
  // edge of the client to the same place. A top bar of 30 in a client of 0 to 600 gets 0 to 30 and
  // leaves 30 to 600. The min and max keep the client from turning inside out: with only 20 left,
  // that bar gets 20.
  CRect rect = client;
  if (side & CBRS_ALIGN_TOP)
    client.top = rect.bottom = std::min(client.bottom, client.top + size.cy);
  else if (side & CBRS_ALIGN_BOTTOM)
    client.bottom = rect.top = std::max(client.top, client.bottom - size.cy);
  else if (side & CBRS_ALIGN_LEFT)
    client.left = rect.right = std::min(client.right, client.left + size.cx);
  else
    client.right = rect.left = std::max(client.left, client.right - size.cx);
  return rect;
}

}  // namespace

void CFrameWnd::RecalcLayout(BOOL)
{
  // Bars that size themselves lay the frame out again; once is enough.
  if (m_bInRecalcLayout)
    return;
  m_bInRecalcLayout = TRUE;
  CRect client;
  GetClientRect(&client);
  // The frame's own bars (a rebar, a status bar) take their sides before the dock bars.
  for (CControlBar* bar : ChildBars()) {
    // A hidden bar takes no room. The style bit is tested rather than IsWindowVisible, which would
    // also be false while the frame itself is hidden.
    if (!(bar->GetStyle() & WS_VISIBLE))
      continue;
    // A bar that names no side goes to the top.
    DWORD side = bar->m_dwStyle & CBRS_ALIGN_ANY;
    CRect rect = TakeSide(client, side ? side : DWORD(CBRS_ALIGN_TOP),
                          bar->CalcFixedLayout(TRUE, !(side & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT))));
    bar->MoveWindow(&rect);
  }
  for (auto& dockBar : mDockBars) {
    if (!dockBar || !dockBar->m_hWnd)
      continue;
    CRect rect = TakeSide(client, dockBar->m_dwStyle & CBRS_ALIGN_ANY,
                          dockBar->CalcFixedLayout(TRUE, dockBar->IsHorizontal()));
    dockBar->MoveWindow(&rect);
    // The dock bar needs its new size before it places the bars inside it.
    dockBar->LayOutBars();
  }
  // The pane comes last, since client is only now what the bars have left.
  if (CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST))
    pane->MoveWindow(&client);
  m_bInRecalcLayout = FALSE;
}

void CFrameWnd::EnableDocking(DWORD dockStyle)
{
  for (int side = 0; side < 4; ++side) {
    // Sides that have a dock bar keep it, so a second call can add sides but removes none.
    if (!(dockStyle & kDockBarSides[side]) || mDockBars[side])
      continue;
    mDockBars[side] = std::make_unique<CDockBar>();
    mDockBars[side]->Create(this, kDockBarSides[side], kDockBarIds[side]);
  }
  RecalcLayout();
}

CControlBar* CFrameWnd::GetControlBar(UINT id)
{
  // Dock bars come first, then the frame's own bars, each followed by the bars directly inside it;
  // the first match wins.
  for (int side = 0; side < 4; ++side)
    if (kDockBarIds[side] == id && mDockBars[side] && mDockBars[side]->m_hWnd)
      return mDockBars[side].get();
  for (CControlBar* bar : ChildBars()) {
    if (UINT(bar->GetDlgCtrlID()) == id)
      return bar;
    for (HWND child = ::GetWindow(bar->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      auto* inner = dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(child));
      if (inner && UINT(inner->GetDlgCtrlID()) == id)
        return inner;
    }
  }
  return nullptr;
}

std::vector<CControlBar*> CFrameWnd::ChildBars() const
{
  std::vector<CControlBar*> bars;
  // Follows the order of the child windows, which is also the order in which RecalcLayout hands
  // out room.
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    auto* bar = dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(child));
    if (bar && !bar->IsKindOf(RUNTIME_CLASS(CDockBar)))
      bars.push_back(bar);
  }
  return bars;
}

CWnd* CFrameWnd::GetMessageBar()
{
  return GetControlBar(AFX_IDW_STATUS_BAR);
}

void CFrameWnd::SetMessageText(LPCSTR text)
{
  // Without a status bar the text is dropped.
  if (auto* bar = dynamic_cast<CStatusBar*>(GetMessageBar()))
    bar->SetPaneText(0, text);
}

void CFrameWnd::SetMessageText(UINT id)
{
  CString text;
  text.LoadString(id);
  int end = text.Find('\n');
  SetMessageText(end >= 0 ? CString(text.Left(end)) : text);
}

void CFrameWnd::UpdateControlBars()
{
  for (CControlBar* bar : ChildBars())
    bar->OnUpdateCmdUI(this, TRUE);
  // ChildBars leaves dock bars out, so the bars docked in them are asked here.
  for (auto& dockBar : mDockBars)
    if (dockBar && dockBar->m_hWnd)
      for (CControlBar* bar : dockBar->m_arrBars)
        bar->OnUpdateCmdUI(this, TRUE);
}

BOOL CFrameWnd::OnBarCheck(UINT id)
{
  CControlBar* bar = GetControlBar(id);
  // FALSE lets the command go on to other handlers.
  if (!bar)
    return FALSE;
  ShowControlBar(bar, !(bar->GetStyle() & WS_VISIBLE), FALSE);
  return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* state)
{
  CControlBar* bar = GetControlBar(state->m_nID);
  if (!bar) {
    // Without this the item would count as handled, and no later handler could set its state.
    state->ContinueRouting();
    return;
  }
  state->SetCheck((bar->GetStyle() & WS_VISIBLE) != 0);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* state)
{
  int key = state->m_nID == ID_INDICATOR_CAPS ? VK_CAPITAL : state->m_nID == ID_INDICATOR_NUM ? VK_NUMLOCK : VK_SCROLL;
  // The low bit of GetKeyState is the toggle, not whether the key is held down.
  state->Enable(::GetKeyState(key) & 1);
}

void CFrameWnd::DockControlBar(CControlBar* bar, UINT dockBarId, LPCRECT)
{
  if (!bar)
    return;
  CDockBar* target = static_cast<CDockBar*>(GetControlBar(dockBarId));
  // Without a dock bar of that id, the first side that the bar allows and the frame has is taken,
  // in the order top, bottom, left, right.
  for (int side = 0; !target && side < 4; ++side)
    if ((bar->m_dwDockStyle & kDockBarSides[side]) && mDockBars[side] && mDockBars[side]->m_hWnd)
      target = mDockBars[side].get();
  if (!target)
    return;
  // Noted before docking, which gives the bar a new parent. The old frame is destroyed only after
  // the bar has left it, or the bar's window would go with it.
  CFrameWnd* floatingFrame = bar->IsFloating() ? bar->GetParentFrame() : nullptr;
  bar->m_pDockSite = this;
  target->DockControlBar(bar);
  if (bar->m_pDockContext)
    bar->m_pDockContext->m_uMRUDockID = UINT(target->GetDlgCtrlID());
  if (floatingFrame)
    floatingFrame->DestroyWindow();
  RecalcLayout();
}

void CFrameWnd::FloatControlBar(CControlBar* bar, CPoint point, DWORD)
{
  if (!bar)
    return;
  // A bar that floats already keeps its frame and is only moved.
  auto* frame = bar->IsFloating() ? static_cast<CMiniDockFrameWnd*>(bar->GetParentFrame()) : nullptr;
  if (!frame) {
    frame = static_cast<CMiniDockFrameWnd*>(RUNTIME_CLASS(CMiniDockFrameWnd)->CreateObject());
    if (!frame->Create(this))
      return;
    bar->m_pDockSite = this;
    frame->m_wndDockBar.DockControlBar(bar);
    CString title;
    bar->GetWindowText(title);
    frame->SetWindowText(title);
  }
  if (bar->m_pDockContext)
    bar->m_pDockContext->m_ptMRUFloatPos = point;
  // Only the position is set here; FitToBar gives the frame its size before it is shown.
  frame->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  frame->FitToBar();
  frame->ShowWindow(SW_SHOWNA);
  RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL)
{
  if (!bar)
    return;
  // Comes before the holder is measured below, because the holder is hidden when its layout has no
  // height left.
  bar->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
  // A bar in a band of the frame's own bar takes that bar's room with it.
  if (auto* holder = dynamic_cast<CControlBar*>(bar->GetParent()); holder && !holder->m_pDockBar &&
                                                                      holder->GetParent() == this)
    holder->ShowWindow(holder->CalcFixedLayout(FALSE, TRUE).cy > 0 ? SW_SHOWNA : SW_HIDE);
  // A floating bar has a frame of its own, which would otherwise stay on the screen empty.
  if (bar->IsFloating())
    if (CFrameWnd* frame = bar->GetParentFrame())
      frame->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
  RecalcLayout();
}

void CFrameWnd::ActivateFrame(int command)
{
  ShowWindow(command == -1 ? SW_SHOW : command);
  UpdateWindow();
}

void CFrameWnd::OnSize(UINT type, int, int)
{
  Default();
  // A minimized frame has no useful client area, so the bars keep their places until it is
  // restored.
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
    // The second argument disables an item no handler takes. Commands from 0xF000 up are exempt,
    // as are all items when m_bAutoMenuEnable is off.
    state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
  }
}
