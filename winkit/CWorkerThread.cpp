/*
 * Execute starts ThreadRoutine, which runs ExecuteSelf and then Finish on the new thread. Update,
 * IndirectBroadcast and Finish send the object's pointer to the dispatcher, whose handlers call
 * UpdateSelf, Broadcast or FinishSelf on the thread that owns its window. sThreadCount ties the
 * dispatcher's life to that of the worker objects.
 */
#include "CWorkerThread.h"

#include "CWorkerThreadDispatcher.h"

CWorkerThreadDispatcher* CWorkerThread::sDispatcher = nullptr;
long CWorkerThread::sThreadCount = 0;

CWorkerThread::CWorkerThread()
{
  if (sThreadCount == 0)
    sDispatcher = CWorkerThreadDispatcher::CreateDispatcher();
  ++sThreadCount;
}

CWorkerThread::~CWorkerThread()
{
  if (--sThreadCount == 0 && sDispatcher) {
    sDispatcher->SendMessage(CWorkerThreadDispatcher::kDestroy);
    sDispatcher = nullptr;
  }
}

void CWorkerThread::Execute(long param)
{
  mParam = param;
  DWORD id = 0;
  // The thread starts suspended so that mThread and mThreadId are stored before it runs; otherwise
  // a quick job could reach FinishSelf before the handle is there to close.
  mThread = ::CreateThread(nullptr, 0, ThreadRoutine, this, CREATE_SUSPENDED, &id);
  mThreadId = id;
  if (mThread)
    ::ResumeThread(mThread);
  Broadcast(kThreadStarted, this, nullptr);
}

DWORD CWorkerThread::ThreadRoutine(LPVOID object)
{
  auto* thread = static_cast<CWorkerThread*>(object);
  thread->ExecuteSelf(thread->GetParam());
  // The object may be gone once Finish returns.
  thread->Finish();
  return 0;
}

void CWorkerThread::SendToDispatcher(UINT message, WPARAM wParam)
{
  if (sDispatcher)
    sDispatcher->SendMessage(message, wParam, reinterpret_cast<LPARAM>(this));
}

void CWorkerThread::Finish()
{
  // Without a dispatcher the cleanup runs directly on the calling thread, so the handle is still
  // closed.
  if (sDispatcher)
    SendToDispatcher(CWorkerThreadDispatcher::kFinish, 0);
  else
    FinishSelf();
}

void CWorkerThread::Update()
{
  SendToDispatcher(CWorkerThreadDispatcher::kUpdate, 0);
}

void CWorkerThread::IndirectBroadcast(long message, const void*, const void*)
{
  SendToDispatcher(CWorkerThreadDispatcher::kBroadcast, WPARAM(message));
}

void CWorkerThread::FinishSelf()
{
  if (mThread)
    ::CloseHandle(mThread);
  mThread = nullptr;
  mThreadId = 0;
  // Listeners can still use the object here, but its handle and id are already cleared.
  Broadcast(kThreadFinished, this, nullptr);
  if (mDeleteWhenFinished)
    delete this;
}

void CWorkerThread::ExecuteSelf(long) {}

void CWorkerThread::UpdateSelf() {}
