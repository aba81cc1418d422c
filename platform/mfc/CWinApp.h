// The application object: one per program. Its loop is Qt's event loop.
#pragma once

#include "CWnd.h"

class CWinThread : public CCmdTarget {
public:
  CWinThread() = default;
  CWnd* m_pMainWnd = nullptr;
  virtual BOOL InitInstance() { return TRUE; }
  virtual int Run();
  virtual int ExitInstance() { return 0; }
  // Each key message the thread reads: the window it is for and then its parents up to its
  // top-level window may take it (CWnd::PreTranslateMessage).
  virtual BOOL PreTranslateMessage(MSG* message);
};

class CWinApp : public CWinThread {
public:
  explicit CWinApp(LPCSTR appName = nullptr);
  ~CWinApp() override;

  // The profile of the application goes under HKEY_CURRENT_USER\Software\<key>\<application>.
  void SetRegistryKey(LPCSTR key);

  LPCSTR m_pszAppName = nullptr;
  LPCSTR m_pszExeName = nullptr;
  LPCSTR m_pszRegistryKey = nullptr;
  LPCSTR m_pszProfileName = nullptr;
  // The command line after the program's name, as one string.
  LPSTR m_lpCmdLine = nullptr;
  int m_nCmdShow = SW_SHOWNORMAL;
  HINSTANCE m_hInstance = nullptr;

private:
  CString mAppName;
  CString mExeName;
  CString mRegistryKey;
  CString mCommandLine;
  friend int AfxWinMain(int argc, char** argv);
};

CWinApp* AfxGetApp();
CWinThread* AfxGetThread();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
// The first module of the resource chain that has the resource.
HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type);
int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = UINT(-1));
// The program's entry: sets up the application object's command line, then InitInstance
// and, when that succeeds, Run.
int AfxWinMain(int argc, char** argv);
