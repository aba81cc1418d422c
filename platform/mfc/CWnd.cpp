/*
 * Ties framework objects to window handles and carries each message from the platform to a
 * handler. A permanent map links a handle to its CWnd; creation and subclassing fill it and put
 * AfxWndProc in place of the window's own procedure, which is kept in m_pfnSuper. AfxWndProc finds
 * the object and calls WindowProc, which tries the message map through OnWndMsg and falls back to
 * DefWindowProc. Commands and notifications are first offered to the child control's object, then
 * routed by id. OnNcDestroy undoes the tie as the window's last message.
 */
#include "CWnd.h"

#include "CDataExchange.h"
#include "CFrameWnd.h"
#include "CHandleMap.h"
#include "CWinApp.h"

#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

namespace {

std::unordered_map<HWND, CWnd*>& Permanent()
{
  static std::unordered_map<HWND, CWnd*> windows;
  return windows;
}

// Wrappers for windows that have no object of their own. The two functions set and clear m_hWnd
// directly, so a wrapper never enters the permanent map and its destructor does not destroy the
// window.
CHandleMap<CWnd, HWND>& Temporary()
{
  static CHandleMap<CWnd, HWND> windows([](CWnd* window, HWND handle) { window->m_hWnd = handle; },
                                        [](CWnd* window) { window->m_hWnd = nullptr; });
  return windows;
}

// The object waiting for the next window created on this thread. It is per thread because the hook
// runs on the thread that creates the window.
thread_local CWnd* tWindowInit = nullptr;
thread_local HHOOK tHook = nullptr;
// The message being handled, innermost last, so Default() can pass it on.
thread_local std::vector<MSG> tCurrent;

LRESULT CreateHook(int code, WPARAM wParam, LPARAM lParam)
{
  if (code == HCBT_CREATEWND && tWindowInit) {
    // The slot is emptied before anything else runs, so a window created from within
    // PreSubclassWindow or a later creation message cannot claim the same object.
    CWnd* window = std::exchange(tWindowInit, nullptr);
    auto handle = reinterpret_cast<HWND>(wParam);
    window->Attach(handle);
    window->PreSubclassWindow();
    // HCBT_CREATEWND comes before the window's first message, so with the procedure swapped here
    // the object also sees WM_NCCREATE and WM_CREATE.
    auto previous = reinterpret_cast<WNDPROC>(SetWindowLongPtr(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc)));
    if (previous != AfxWndProc)
      window->m_pfnSuper = previous;
  }
  return CallNextHookEx(tHook, code, wParam, lParam);
}

// Asks whether a command of a menu or accelerator is still enabled before it runs.
class CTestCmdUI : public CCmdUI {
public:
  void Enable(BOOL on) override
  {
    m_bEnabled = on;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int) override {}
  void SetRadio(BOOL) override {}
  void SetText(LPCSTR) override {}
  // Starts as TRUE, so a command for which no update handler answers still runs.
  BOOL m_bEnabled = TRUE;
};

LPCSTR RegisterFrameworkClass(LPCSTR name, UINT style)
{
  WNDCLASS wc{};
  // The class is looked up first, so only the first call registers it; later calls just return the
  // name.
  if (!GetClassInfo(nullptr, name, &wc)) {
    wc.style = style;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // A system colour given as a class brush is its index plus one, which leaves 0 free to mean no
    // brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name;
    RegisterClass(&wc);
  }
  return name;
}

}  // namespace

LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
  char name[96];
  // The name is the key: equal arguments print the same text and find the class registered
  // earlier. A style of CS_DBLCLKS, for example, gives a name that begins with "Afx:8:".
  std::snprintf(name, sizeof name, "Afx:%x:%p:%p:%p", classStyle, static_cast<void*>(cursor),
                static_cast<void*>(background), static_cast<void*>(icon));
  WNDCLASS wc{};
  if (GetClassInfo(nullptr, name, &wc))
    return wc.lpszClassName;
  wc.style = classStyle;
  wc.lpfnWndProc = ::DefWindowProc;
  wc.hCursor = cursor;
  wc.hbrBackground = background;
  wc.hIcon = icon;
  wc.lpszClassName = name;
  RegisterClass(&wc);
  return GetClassInfo(nullptr, name, &wc) ? wc.lpszClassName : nullptr;
}

LPCSTR AfxWndClassName()
{
  return RegisterFrameworkClass("AfxWnd", CS_DBLCLKS);
}

LPCSTR AfxFrameClassName()
{
  return RegisterFrameworkClass("AfxFrameOrView", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
}

void AfxHookWindowCreate(CWnd* window)
{
  // The hook is installed once per thread and stays; it does nothing but pass calls on while
  // tWindowInit is null.
  if (!tHook)
    tHook = SetWindowsHookEx(WH_CBT, CreateHook, nullptr, 0);
  tWindowInit = window;
}

BOOL AfxUnhookWindowCreate()
{
  // Only the waiting object is dropped here, not the hook. TRUE means a window took the object,
  // FALSE that no window got as far as the hook.
  bool consumed = tWindowInit == nullptr;
  tWindowInit = nullptr;
  return consumed;
}

LRESULT AfxWndProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
  // After Detach a window may still have this procedure. The lookup then finds no object and the
  // message gets default processing.
  CWnd* window = CWnd::FromHandlePermanent(handle);
  if (!window)
    return ::DefWindowProc(handle, message, wParam, lParam);
  try {
    return window->WindowProc(message, wParam, lParam);
  } catch (...) {
    return 0;
  }
}

CWnd::~CWnd()
{
  // A temporary wrapper is not in the permanent map, so it stops here and leaves the window alone.
  // For an attached object the tie is cut before the window is destroyed, because the derived
  // parts that its handlers belong to are already gone.
  if (!m_hWnd || FromHandlePermanent(m_hWnd) != this)
    return;
  HWND handle = UnsubclassWindow();
  ::DestroyWindow(handle);
}

CWnd* CWnd::FromHandlePermanent(HWND window)
{
  auto it = Permanent().find(window);
  return it == Permanent().end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND window)
{
  if (CWnd* permanent = FromHandlePermanent(window))
    return permanent;
  return ::IsWindow(window) ? Temporary().FromHandle(window) : nullptr;
}

BOOL CWnd::Attach(HWND window)
{
  // An object holds one window and a window has one object, so either being taken already refuses
  // the call and changes nothing.
  if (m_hWnd || !window || FromHandlePermanent(window))
    return FALSE;
  m_hWnd = window;
  Permanent()[window] = this;
  // From now on FromHandle must answer this object, so a wrapper made earlier for the same handle
  // is dropped.
  Temporary().Forget(window);
  return TRUE;
}

HWND CWnd::Detach()
{
  HWND window = std::exchange(m_hWnd, nullptr);
  auto it = Permanent().find(window);
  // The entry is erased only if it names this object, so detaching a temporary wrapper leaves the
  // real owner's entry in place. The window's procedure is not touched; UnsubclassWindow does
  // that.
  if (it != Permanent().end() && it->second == this)
    Permanent().erase(it);
  return window;
}

BOOL CWnd::SubclassWindow(HWND window)
{
  if (!Attach(window))
    return FALSE;
  // This runs while the old procedure is still in place, so messages that an override sends to the
  // window do not pass through this object yet.
  PreSubclassWindow();
  auto previous = reinterpret_cast<WNDPROC>(SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc)));
  // AfxWndProc must never be stored as the procedure to fall back on: DefWindowProc would call it,
  // and it would come straight back to this object without end.
  if (previous != AfxWndProc)
    m_pfnSuper = previous;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
  HWND control = parent ? ::GetDlgItem(parent->m_hWnd, int(id)) : nullptr;
  return control && SubclassWindow(control);
}

HWND CWnd::UnsubclassWindow()
{
  if (m_pfnSuper)
    SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(std::exchange(m_pfnSuper, nullptr)));
  return Detach();
}

BOOL CWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id, void*)
{
  return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, nullptr);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id, LPVOID param)
{
  return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr, reinterpret_cast<HMENU>(UINT_PTR(id)), param);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU idOrMenu, LPVOID param)
{
  // The values follow the field order of CREATESTRUCT, which has height before width and y before
  // x. PreCreateWindow may change any of them, so the creation below reads only from cs.
  CREATESTRUCT cs{param, AfxGetInstanceHandle(), idOrMenu, parent, height, width, y, x, LONG(style), windowName,
                  className, exStyle};
  if (!PreCreateWindow(cs)) {
    // No window will ever send WM_NCDESTROY, so the clean-up hook is called here. An override may
    // delete the object, and nothing may touch it afterwards.
    PostNcDestroy();
    return FALSE;
  }
  AfxHookWindowCreate(this);
  HWND window = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, DWORD(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                                 cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  AfxUnhookWindowCreate();
  // The handle is tested first for a reason: if creation fails after the hook attached the object,
  // OnNcDestroy has already run PostNcDestroy, which may have deleted it, and m_hWnd must not be
  // read then.
  return window != nullptr && m_hWnd == window;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
  if (!cs.lpszClass)
    cs.lpszClass = AfxWndClassName();
  return TRUE;
}

BOOL CWnd::DestroyWindow()
{
  return m_hWnd && ::DestroyWindow(m_hWnd);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_MOUSEMOVE && m_hWndToolTip)
    RelayToolHit(lParam);
  // Handlers can send further messages, so this is a stack: each nested WindowProc adds its own
  // entry and Default reads the innermost one.
  tCurrent.push_back(MSG{m_hWnd, message, wParam, lParam, 0, {0, 0}});
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result))
    result = DefWindowProc(message, wParam, lParam);
  // After WM_NCDESTROY the object may be gone. Only the thread's stack and a local are used from
  // here on.
  tCurrent.pop_back();
  return result;
}

LRESULT CWnd::Default()
{
  if (tCurrent.empty())
    return 0;
  const MSG& current = tCurrent.back();
  // The values are copied into the call, so nested messages may grow the vector without harm to
  // this one.
  return DefWindowProc(current.message, current.wParam, current.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (m_pfnSuper)
    return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam))
      return FALSE;
    *result = 1;
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    LRESULT notifyResult = 0;
    // A FALSE from here sends the notification on to the window's own procedure, just like a
    // message without a map entry.
    if (!OnNotify(wParam, lParam, &notifyResult))
      return FALSE;
    *result = notifyResult;
    return TRUE;
  }
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, 0, 0);
  if (!entry)
    return ReflectOwnerDraw(message, wParam, lParam, result);
  *result = entry->pfn(this, AFX_MSGCALL{message, wParam, lParam, nullptr});
  return TRUE;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
  return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
  UINT id = LOWORD(wParam);
  auto control = reinterpret_cast<HWND>(lParam);
  int code = HIWORD(wParam);
  if (!control) {
    if (id == 0)
      return FALSE;
    // A menu or accelerator command runs only while it is enabled.
    CTestCmdUI state;
    state.m_nID = id;
    // The update handler for the same id is asked first, and its answer arrives through Enable.
    OnCmdMsg(id, int(CN_UPDATE_COMMAND_UI), &state, nullptr);
    // TRUE counts a disabled command as handled, so it goes neither to a handler nor to the
    // default procedure.
    if (!state.m_bEnabled)
      return TRUE;
    code = CN_COMMAND;
  } else {
    CWnd* child = FromHandlePermanent(control);
    if (child && child->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr))
      return TRUE;
  }
  return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (!header)
    return FALSE;
  CWnd* child = FromHandlePermanent(header->hwndFrom);
  if (child && child->OnChildNotify(WM_NOTIFY, header->idFrom, lParam, result))
    return TRUE;
  AFX_NOTIFY notify{result, header};
  // The map is searched by the sender's control id; a tool tip's idFrom is its tool's id.
  UINT id = ::IsWindow(header->hwndFrom) ? UINT(::GetDlgCtrlID(header->hwndFrom)) : UINT(header->idFrom);
  // The low word is the notification code and the high word is WM_NOTIFY, which keeps these apart
  // from WM_COMMAND codes. NM_CLICK, -2, becomes 0x004EFFFE, since WM_NOTIFY is 0x4E.
  return OnCmdMsg(id, int(MAKELONG(WORD(header->code), WM_NOTIFY)), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  if (message == WM_COMMAND) {
    // Reflected entries are stored under the message number raised by WM_REFLECT_BASE, so a
    // control's handler for its own notification cannot be confused with one for its children. The
    // result of that handler decides whether the parent still sees the notification.
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0);
    return entry && entry->pfn(this, AFX_MSGCALL{message, wParam, lParam, nullptr});
  }
  if (message == WM_NOTIFY) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_REFLECT_BASE + WM_NOTIFY, header->code, 0);
    LRESULT ignored = 0;
    AFX_NOTIFY notify{result ? result : &ignored, header};
    return entry && entry->pfn(this, AFX_MSGCALL{message, wParam, lParam, &notify});
  }
  // Owner-draw messages end here unless a control class overrides this method to handle them.
  return FALSE;
}

BOOL CWnd::ReflectOwnerDraw(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  HWND control = nullptr;
  switch (message) {
  case WM_DRAWITEM:
    control = reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem;
    break;
  case WM_MEASUREITEM:
    // MEASUREITEMSTRUCT has no window handle, unlike the other three, so the control is found by
    // its id.
    control = ::GetDlgItem(m_hWnd, int(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->CtlID));
    break;
  case WM_COMPAREITEM:
    control = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam)->hwndItem;
    break;
  case WM_DELETEITEM:
    control = reinterpret_cast<DELETEITEMSTRUCT*>(lParam)->hwndItem;
    break;
  default:
    return FALSE;
  }
  // For a menu item the handle is not a window's, so the lookup finds no object and the message
  // goes on to default processing.
  CWnd* child = FromHandlePermanent(control);
  return child && child->OnChildNotify(message, wParam, lParam, result);
}

void CWnd::DoDataExchange(CDataExchange*) {}

void CWnd::UpdateDialogControls(CCmdTarget* target, BOOL disableIfNoHandler)
{
  CCmdUI state;
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    state.m_nID = UINT(::GetDlgCtrlID(child));
    // Statics have no command.
    if (state.m_nID == 0 || state.m_nID == 0xFFFF)
      continue;
    state.m_pOther = FromHandle(child);
    state.DoUpdate(target, disableIfNoHandler);
  }
}

BOOL CWnd::UpdateData(BOOL saveAndValidate)
{
  CDataExchange dx(this, saveAndValidate);
  DoDataExchange(&dx);
  return !dx.m_bFailed;
}

void CWnd::ScreenToClient(LPRECT rect) const
{
  // Only the top left corner is converted and the whole rectangle is shifted by the difference, so
  // its size stays. With the client area at (100, 200), a rectangle from (110, 220) to (210, 320)
  // moves to (10, 20) to (110, 120).
  POINT topLeft{rect->left, rect->top};
  ::ScreenToClient(m_hWnd, &topLeft);
  ::OffsetRect(rect, topLeft.x - rect->left, topLeft.y - rect->top);
}

void CWnd::ClientToScreen(LPRECT rect) const
{
  POINT topLeft{rect->left, rect->top};
  ::ClientToScreen(m_hWnd, &topLeft);
  ::OffsetRect(rect, topLeft.x - rect->left, topLeft.y - rect->top);
}

void CWnd::CenterWindow(CWnd* alternateOwner)
{
  CRect window;
  GetWindowRect(&window);
  CRect area(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  HWND owner = alternateOwner ? alternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
  bool child = GetStyle() & WS_CHILD;
  // A child is placed in its parent's client coordinates and other windows in screen coordinates,
  // so the area is taken in the matching system. Without an owner it is the screen. In an area 800
  // wide from 0, a window 200 wide gets x = 300.
  if (child) {
    ::GetClientRect(::GetParent(m_hWnd), &area);
  } else if (owner) {
    ::GetWindowRect(owner, &area);
  }
  int x = area.left + (area.Width() - window.Width()) / 2, y = area.top + (area.Height() - window.Height()) / 2;
  SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::GetWindowText(CString& text) const
{
  int length = GetWindowTextLength();
  ::GetWindowText(m_hWnd, text.GetBuffer(length), length + 1);
  // The text was written behind the string's back; this makes it measure its length again.
  text.ReleaseBuffer();
}

int CWnd::GetDlgItemText(int id, CString& text) const
{
  CWnd* item = GetDlgItem(id);
  if (!item) {
    text.Empty();
    return 0;
  }
  item->GetWindowText(text);
  return text.GetLength();
}

void CWnd::SetFont(CFont* font, BOOL redraw)
{
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), redraw);
}

CFont* CWnd::GetFont() const
{
  return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
}

CFrameWnd* CWnd::GetParentFrame() const
{
  for (CWnd* parent = GetParent(); parent; parent = parent->GetParent())
    if (parent->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
      return static_cast<CFrameWnd*>(parent);
  return nullptr;
}

CWnd* CWnd::GetTopLevelParent() const
{
  HWND window = m_hWnd;
  // The style is checked as well as the parent, because GetParent answers the owner of a popup,
  // and the climb must end at the popup itself.
  while (window && (::GetWindowLongPtr(window, GWL_STYLE) & WS_CHILD) && ::GetParent(window))
    window = ::GetParent(window);
  return FromHandle(window);
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
  DWORD style = GetStyle();
  // Bits are removed before others are added, so a bit named in both ends up set: 5 with 4 removed
  // and 2 added gives 3. When nothing changes, the flags are not applied either.
  DWORD changed = (style & ~remove) | add;
  if (changed == style)
    return FALSE;
  ::SetWindowLongPtr(m_hWnd, GWL_STYLE, LONG_PTR(changed));
  if (flags)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, flags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags)
{
  DWORD style = GetExStyle();
  DWORD changed = (style & ~remove) | add;
  if (changed == style)
    return FALSE;
  ::SetWindowLongPtr(m_hWnd, GWL_EXSTYLE, LONG_PTR(changed));
  if (flags)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, flags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

int CWnd::ReleaseDC(CDC* dc)
{
  if (!dc)
    return 0;
  // Detach gives back the handle and empties the wrapper, so the handle has to be kept here for
  // the two calls that follow.
  HDC handle = dc->Detach();
  CDC::ForgetHandle(handle);
  return ::ReleaseDC(m_hWnd, handle);
}

int CWnd::MessageBox(LPCSTR text, LPCSTR caption, UINT type)
{
  CWinApp* app = AfxGetApp();
  return ::MessageBox(m_hWnd, text, caption ? caption : app ? app->m_pszAppName : nullptr, type);
}

int CWnd::OnCreate(LPCREATESTRUCT)
{
  return int(Default());
}

void CWnd::OnDestroy()
{
  Default();
}

BOOL CWnd::EnableToolTips(BOOL enable)
{
  // The tip window is made on the first enabling and then kept; disabling only deactivates it.
  // Disabling before that creates nothing and answers FALSE.
  if (enable && !m_hWndToolTip)
    m_hWndToolTip = ::CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP, 0, 0, 0, 0, m_hWnd, nullptr, nullptr, nullptr);
  if (m_hWndToolTip)
    ::SendMessage(m_hWndToolTip, TTM_ACTIVATE, enable, 0);
  return m_hWndToolTip != nullptr;
}

INT_PTR CWnd::OnToolHitTest(CPoint, TOOLINFO*) const
{
  return -1;
}

void CWnd::RelayToolHit(LPARAM point)
{
  TOOLINFO info{};
  info.cbSize = sizeof info;
  INT_PTR hit = OnToolHitTest(CPoint(GET_X_LPARAM(point), GET_Y_LPARAM(point)), &info);
  // The tip control is updated only when the pointer reaches another tool, so moving within one
  // tool leaves its tip showing. The old tool is deleted by m_lastTool, which must therefore be
  // replaced after that.
  if (hit != m_nLastToolHit) {
    ::SendMessage(m_hWndToolTip, TTM_POP, 0, 0);
    if (m_nLastToolHit != -1)
      ::SendMessage(m_hWndToolTip, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&m_lastTool));
    if (hit != -1)
      ::SendMessage(m_hWndToolTip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info));
    m_nLastToolHit = hit;
    m_lastTool = info;
    // The text is freed below, so the remembered copy must not keep its pointer.
    m_lastTool.lpszText = nullptr;
  }
  // This runs even when the tool has not changed, since each hit test may allocate a new text. The
  // callback value is a marker and not an allocation.
  if (info.lpszText != LPSTR_TEXTCALLBACK)
    free(info.lpszText);
}

void CWnd::OnNcDestroy()
{
  CWinThread* thread = AfxGetThread();
  // Losing the main window ends the loop, and clearing the pointer keeps AfxGetMainWnd from
  // answering an object whose window is gone.
  if (thread && thread->m_pMainWnd == this) {
    PostQuitMessage(0);
    thread->m_pMainWnd = nullptr;
  }
  // The original procedure must get this message while m_hWnd and m_pfnSuper are still set;
  // UnsubclassWindow clears both.
  Default();
  // The tool tip is an owned window; it has gone with this one.
  m_hWndToolTip = nullptr;
  m_nLastToolHit = -1;
  UnsubclassWindow();
  // This comes last because an override may delete the object.
  PostNcDestroy();
}

// Like the handlers below, this ignores its arguments and has Default pass on the message as it
// arrived. An override that calls it with changed values therefore does not change what the
// window's own procedure sees.
void CWnd::OnSize(UINT, int, int)
{
  Default();
}

void CWnd::OnMove(int, int)
{
  Default();
}

void CWnd::OnPaint()
{
  Default();
}

BOOL CWnd::OnEraseBkgnd(CDC*)
{
  return BOOL(Default());
}

void CWnd::OnClose()
{
  Default();
}

void CWnd::OnShowWindow(BOOL, UINT)
{
  Default();
}

void CWnd::OnKeyDown(UINT, UINT, UINT)
{
  Default();
}

void CWnd::OnKeyUp(UINT, UINT, UINT)
{
  Default();
}

void CWnd::OnChar(UINT, UINT, UINT)
{
  Default();
}

void CWnd::OnTimer(UINT_PTR)
{
  Default();
}

void CWnd::OnMouseMove(UINT, CPoint)
{
  Default();
}

void CWnd::OnLButtonDown(UINT, CPoint)
{
  Default();
}

void CWnd::OnLButtonUp(UINT, CPoint)
{
  Default();
}

void CWnd::OnLButtonDblClk(UINT, CPoint)
{
  Default();
}

void CWnd::OnRButtonDown(UINT, CPoint)
{
  Default();
}

void CWnd::OnRButtonUp(UINT, CPoint)
{
  Default();
}

void CWnd::OnCaptureChanged(CWnd*)
{
  Default();
}

void CWnd::OnSetFocus(CWnd*)
{
  Default();
}

void CWnd::OnKillFocus(CWnd*)
{
  Default();
}

void CWnd::OnContextMenu(CWnd*, CPoint)
{
  Default();
}

void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL)
{
  Default();
}

void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*)
{
  Default();
}

void CWnd::OnNcPaint()
{
  Default();
}

LRESULT CWnd::OnNcHitTest(CPoint)
{
  return Default();
}

void CWnd::OnNcLButtonDown(UINT, CPoint)
{
  Default();
}

void CWnd::OnNcLButtonDblClk(UINT, CPoint)
{
  Default();
}

BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT)
{
  return BOOL(Default());
}

void CWnd::OnWindowPosChanged(WINDOWPOS*)
{
  Default();
}
