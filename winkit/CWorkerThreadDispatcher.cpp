/*
 * Turns each message from a worker into a call on the CWorkerThread whose pointer travels in
 * lParam. The handlers run on the thread that created the window, and the sender waits in
 * SendMessage until they return.
 */
#include "CWorkerThreadDispatcher.h"

#include "CWorkerThread.h"

IMPLEMENT_DYNCREATE(CWorkerThreadDispatcher, CFrameWnd)

BEGIN_MESSAGE_MAP(CWorkerThreadDispatcher, CFrameWnd)
ON_MESSAGE(kUpdate, OnUpdate)
ON_MESSAGE(kDestroy, OnDestroyRequest)
ON_MESSAGE(kFinish, OnFinish)
ON_MESSAGE(kBroadcast, OnBroadcast)
END_MESSAGE_MAP()

namespace {

CWorkerThread* ThreadOf(LPARAM lParam)
{
  return reinterpret_cast<CWorkerThread*>(lParam);
}

}  // namespace

CWorkerThreadDispatcher* CWorkerThreadDispatcher::CreateDispatcher()
{
  // CreateObject allocates the frame on the heap; a CFrameWnd deletes itself after its window is
  // destroyed, so nobody else may delete it.
  auto* dispatcher = static_cast<CWorkerThreadDispatcher*>(RUNTIME_CLASS(CWorkerThreadDispatcher)->CreateObject());
  // A failed creation has already freed the frame.
  if (!dispatcher->Create(nullptr, "Threads", WS_POPUP | WS_BORDER | WS_SYSMENU, CRect(0, 0, 20, 20), nullptr))
    return nullptr;
  return dispatcher;
}

LRESULT CWorkerThreadDispatcher::OnUpdate(WPARAM, LPARAM lParam)
{
  if (CWorkerThread* thread = ThreadOf(lParam))
    thread->UpdateSelf();
  return 0;
}

LRESULT CWorkerThreadDispatcher::OnDestroyRequest(WPARAM, LPARAM)
{
  DestroyWindow();
  return 0;
}

LRESULT CWorkerThreadDispatcher::OnFinish(WPARAM, LPARAM lParam)
{
  // FinishSelf may delete the thread, and the last one sends kDestroy from its destructor while
  // this handler is still running. Nothing after the call may touch `thread`.
  if (CWorkerThread* thread = ThreadOf(lParam))
    thread->FinishSelf();
  return 0;
}

LRESULT CWorkerThreadDispatcher::OnBroadcast(WPARAM wParam, LPARAM lParam)
{
  if (CWorkerThread* thread = ThreadOf(lParam))
    thread->Broadcast(long(wParam), thread, nullptr);
  return 0;
}
