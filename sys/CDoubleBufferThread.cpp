#include "CDoubleBufferThread.h"

#include "CThreadBufferController.h"

CDoubleBufferThread::~CDoubleBufferThread()
{
  End();
  while (IsRunning())
    Sleep(1);
}

bool CDoubleBufferThread::Execute()
{
  mEnd = false;
  HANDLE thread = CreateThread(nullptr, 0, Run, this, CREATE_SUSPENDED, nullptr);
  if (!thread)
    return false;
  // Stored before the thread runs, so its Finish always finds it.
  mThread = thread;
  ResumeThread(thread);
  return true;
}

DWORD CDoubleBufferThread::Run(LPVOID self)
{
  auto* thread = static_cast<CDoubleBufferThread*>(self);
  thread->ExecuteSelf();
  thread->Finish();
  return 0;
}

void CDoubleBufferThread::ExecuteSelf()
{
  if (!mController)
    return;
  while (!mEnd) {
    if (mController->WriteInThread())
      continue;
    if (!mEnd)
      Sleep(20);
  }
}

void CDoubleBufferThread::Finish()
{
  // The last touch of this object: the owner may delete it once the handle is gone.
  CloseHandle(mThread.exchange(nullptr));
}
