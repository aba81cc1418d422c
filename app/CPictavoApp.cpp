/*
 * Start-up stops at the first step that fails: without the media platform no window is made, and
 * without a loaded frame no document is read. The document comes last, so a message about it
 * appears over a window already shown.
 */
#include "CPictavoApp.h"

#include "CAboutDialog.h"
#include "CPictavoFrame.h"
#include "UDirectShowInterface.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CPictavoApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
END_MESSAGE_MAP()

std::string CPictavoApp::DocumentPathFromCommandLine(const char* commandLine)
{
  std::string path = commandLine ? commandLine : "";
  // A lone quote mark passes as both front and back; the size test keeps it from reaching size -
  // 2.
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
    path = path.substr(1, path.size() - 2);
  return path;
}

BOOL CPictavoApp::InitInstance()
{
  if (!UDirectShowInterface::CheckValidVersion())
    return FALSE;
  SetRegistryKey("Quorvane");
  auto* frame = new CPictavoFrame;
  m_pMainWnd = frame;
  if (!frame->LoadFrame(IDR_MAINFRAME, 0xCF8000)) {
    m_pMainWnd = nullptr;
    return FALSE;
  }
  frame->SetIcon(::LoadIcon(AfxFindResourceHandle(MAKEINTRESOURCE(IDR_MAINFRAME), RT_ICON), MAKEINTRESOURCE(IDR_MAINFRAME)),
                 TRUE);
  frame->ShowWindow(SW_SHOW);
  frame->UpdateWindow();
  frame->LoadData(DocumentPathFromCommandLine(m_lpCmdLine).c_str());
  return TRUE;
}

void CPictavoApp::OnAppAbout()
{
  CAboutDialog::About("Quorvane Pictavo");
}
