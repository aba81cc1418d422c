/*
 * Plays an administrator's graph and waits for its end by pumping messages on the calling thread.
 * Graph events are posted to a hidden window, whose procedure passes them to the graph. The
 * administrator's own messages come back through ListenToMessage, which records them, and
 * WaitForEnd polls that record. The administrator must outlive the run, which keeps a plain
 * pointer to it.
 */
#include "AdministratorRun.h"

#include "CDirectShowGraph.h"

#include <chrono>
#include <thread>

CAdministratorRun::CAdministratorRun(CDirectShowAdministrator* administrator) : mAdministrator(administrator)
{
  mAdministrator->AddListener(this);
}

CAdministratorRun::~CAdministratorRun()
{
  if (mWindow)
    DestroyWindow(mWindow);
}

LRESULT CAdministratorRun::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  // NULL while CreateWindowEx is still sending its first messages, since the pointer is stored
  // only afterwards.
  auto* run = reinterpret_cast<CAdministratorRun*>(GetWindowLongPtr(window, GWLP_USERDATA));
  // The administrator may have let its graph go since the message was posted.
  if (message == CDirectShowGraph::kNotifyMessage && run && run->mAdministrator->GetGraph())
    run->mAdministrator->GetGraph()->HandleEvent(UINT(wParam), LONG(lParam));
  return DefWindowProc(window, message, wParam, lParam);
}

bool CAdministratorRun::RouteEvents()
{
  if (!mWindow) {
    WNDCLASS windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.lpszClassName = "QzAdministratorRun";
    // The result is not checked: for a second run the class is already registered, and creating
    // the window still works.
    RegisterClass(&windowClass);
    mWindow = CreateWindowEx(0, "QzAdministratorRun", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    if (!mWindow)
      return false;
    SetWindowLongPtr(mWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  CDirectShowGraph* graph = mAdministrator->GetGraph();
  return graph && graph->SetNotifyWindow(mWindow);
}

bool CAdministratorRun::Ended() const
{
  for (const SAdministratorMessage& m : mMessages)
    if (m.message == CDirectShowAdministrator::kEndOfStream || m.message == CDirectShowAdministrator::kStreamAborted)
      return true;
  return false;
}

bool CAdministratorRun::WaitForEnd(int seconds, const std::function<void()>& poll)
{
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < until) {
    QzProcessPendingMessages();
    if (Ended())
      return true;
    if (poll)
      poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

bool CAdministratorRun::PlayToEnd(int seconds, const std::function<void()>& poll)
{
  // An administrator's video window hands the graph its events itself.
  bool routed = mAdministrator->GetVideoWindow() || RouteEvents();
  return routed && mAdministrator->Play() && WaitForEnd(seconds, poll);
}

bool CAdministratorRun::CreateAndPlayToEnd(CDirectShowAdministrator* administrator, int seconds)
{
  if (!administrator->Create())
    return false;
  CAdministratorRun run(administrator);
  // This runs inside the end message, so the graph may be gone by the time PlayToEnd returns.
  run.mOnEnd = [&] {
    administrator->Stop();
    administrator->Release();
  };
  // PlayToEnd is true for an abort too, so the last message decides; there is one, because only a
  // recorded end or abort makes it true.
  return run.PlayToEnd(seconds) && run.mMessages.back().message == CDirectShowAdministrator::kEndOfStream;
}

bool CAdministratorRun::ListenToMessage(long message, const void* p, const void* q)
{
  // Recorded before the callback, so the end comes ahead of anything that stopping and releasing
  // may send.
  mMessages.push_back({message, p, q});
  if ((message == CDirectShowAdministrator::kEndOfStream || message == CDirectShowAdministrator::kStreamAborted) &&
      mOnEnd)
    mOnEnd();
  return CListener::ListenToMessage(message, p, q);
}
