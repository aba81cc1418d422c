/*
 * Keeps the program's single application object and drives its life from start to exit. The
 * CWinApp constructor records itself in sApp, which the Afx accessor functions read, so the object
 * has to exist before AfxWinMain runs. AfxWinMain then builds the command line, calls InitInstance
 * and enters Run. While the loop runs, a message hook offers what the thread reads to
 * PreTranslateMessage before it is dispatched.
 */
#include "CWinApp.h"

namespace {

CWinApp* sApp = nullptr;

CString ProgramName()
{
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  // Only the part after the last slash is kept: in "/opt/bin/app" the slash is at index 8, so
  // Mid(9) gives "app".
  CString name(path);
  int slash = name.ReverseFind('/');
  return slash >= 0 ? name.Mid(slash + 1) : name;
}

// The platform's loop is Qt's: the application object of the moment sees what the thread
// reads through a hook, set once and left to go with the thread.
LRESULT PreTranslateRead(int code, WPARAM wParam, LPARAM lParam)
{
  auto* message = reinterpret_cast<MSG*>(lParam);
  CWinThread* thread = AfxGetThread();
  // A hook cannot take a message out of the loop, so one that was handled is turned into WM_NULL,
  // which the loop then dispatches without effect.
  if (code == HC_ACTION && message && thread && thread->PreTranslateMessage(message))
    message->message = WM_NULL;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

BOOL CWinThread::PreTranslateMessage(MSG* message)
{
  for (HWND window = message->hwnd; window && ::IsWindow(window); window = ::GetParent(window)) {
    CWnd* target = CWnd::FromHandlePermanent(window);
    if (target && target->PreTranslateMessage(message))
      return TRUE;
    // For a window that is not a child, GetParent answers its owner, so without this stop a
    // dialog's keys would also go to the window that owns it.
    if (!(::GetWindowLong(window, GWL_STYLE) & WS_CHILD))
      break;
  }
  return FALSE;
}

int CWinThread::Run()
{
  int code = QzRunMessageLoop();
  ExitInstance();
  return code;
}

CWinApp::CWinApp(LPCSTR appName)
{
  sApp = this;
  mExeName = ProgramName();
  mAppName = appName ? CString(appName) : mExeName;
  // These public pointers look into the CString members, so they must be set again whenever the
  // string behind them changes.
  m_pszAppName = mAppName;
  m_pszExeName = mExeName;
  m_pszProfileName = m_pszAppName;
  m_lpCmdLine = const_cast<LPSTR>(static_cast<LPCSTR>(mCommandLine));
  static const HHOOK sReadHook [[maybe_unused]] = ::SetWindowsHookEx(WH_GETMESSAGE, PreTranslateRead, nullptr, 0);
}

CWinApp::~CWinApp()
{
  if (sApp == this)
    sApp = nullptr;
}

void CWinApp::SetRegistryKey(LPCSTR key)
{
  mRegistryKey = key ? key : "";
  m_pszRegistryKey = mRegistryKey;
}

CWinApp* AfxGetApp()
{
  return sApp;
}

CWinThread* AfxGetThread()
{
  return sApp;
}

CWnd* AfxGetMainWnd()
{
  return sApp ? sApp->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetInstanceHandle()
{
  return sApp ? sApp->m_hInstance : nullptr;
}

HINSTANCE AfxGetResourceHandle()
{
  return AfxGetInstanceHandle();
}

HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type)
{
  return QzFindResourceModule(name, type);
}

int AfxMessageBox(LPCSTR text, UINT type, UINT)
{
  CWnd* main = AfxGetMainWnd();
  CString caption = sApp ? CString(sApp->m_pszAppName) : ProgramName();
  return ::MessageBox(main ? main->GetSafeHwnd() : nullptr, text, caption, type);
}

int AfxMessageBox(UINT promptId, UINT type, UINT helpId)
{
  CString text;
  text.LoadString(promptId);
  return AfxMessageBox(text, type, helpId);
}

int AfxWinMain(int argc, char** argv)
{
  QzEnsureApplication();
  CWinApp* app = AfxGetApp();
  if (!app)
    return -1;
  for (int i = 1; i < argc; ++i) {
    if (i > 1)
      app->mCommandLine += ' ';
    app->mCommandLine += argv[i];
  }
  // Appending may have moved the string's buffer, so the pointer is taken afresh before
  // InitInstance can read it. Arguments "-x" and "file" arrive as "-x file".
  app->m_lpCmdLine = const_cast<LPSTR>(static_cast<LPCSTR>(app->mCommandLine));
  if (!app->InitInstance()) {
    app->ExitInstance();
    return 0;
  }
  return app->Run();
}
