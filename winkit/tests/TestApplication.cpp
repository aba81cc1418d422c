/*
 * Holds the test program's CWinApp, builds its main frame on the first request and handles pending
 * messages while a test waits.
 */
#include "TestApplication.h"

#include <QElapsedTimer>

namespace {

CWinApp sApplication("qzwinkit_tests");

}  // namespace

CFrameWnd* TestApplication::MainFrame()
{
  if (!sApplication.m_pMainWnd) {
    auto* frame = static_cast<CFrameWnd*>(RUNTIME_CLASS(CPlainFrame)->CreateObject());
    frame->Create(nullptr, "Tests", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300));
    frame->ShowWindow(SW_SHOW);
    sApplication.m_pMainWnd = frame;
  }
  return static_cast<CFrameWnd*>(sApplication.m_pMainWnd);
}

bool TestApplication::RunUntil(const std::function<bool()>& condition, int milliseconds)
{
  QElapsedTimer clock;
  clock.start();
  while (!condition() && clock.elapsed() < milliseconds)
    QzProcessPendingMessages();
  // Asked once more after the loop, so the condition must bear repeated calls.
  return condition();
}
