/*
 * The producer fills buffers through WriteData while the thread calls WriteInThread to empty the
 * current one; the lock guards the buffer state both share.
 */
#include "CThreadBufferController.h"

CThreadBufferController::CThreadBufferController()
{
  mThread.SetController(this);
}

CThreadBufferController::~CThreadBufferController()
{
  Release();
}

bool CThreadBufferController::OpenSelf()
{
  if (mThread.IsRunning())
    return false;
  return mThread.Execute();
}

bool CThreadBufferController::HasBufferInWriting()
{
  CQzSingleLock lock(mLock);
  return mCurrentBuffer != nullptr;
}

void CThreadBufferController::CloseSelf()
{
  // Ending the thread earlier would leave a buffer unwritten. The lock is held only for each look,
  // so the writer can get in between.
  while (mThread.IsRunning() && HasBufferInWriting())
    Sleep(40);
  mThread.End();
  while (mThread.IsRunning())
    Sleep(40);
}

bool CThreadBufferController::WriteData(const unsigned char* bytes, unsigned long count)
{
  CQzSingleLock lock(mLock);
  return CBufferController::WriteData(bytes, count);
}

void CThreadBufferController::EndWrite(CDataBuffer* buffer)
{
  CQzSingleLock lock(mLock);
  CBufferController::EndWrite(buffer);
}

bool CThreadBufferController::WriteInThread()
{
  CQzSingleLock lock(mLock);
  CDataBuffer* buffer = mCurrentBuffer;
  if (!buffer)
    return false;
  WriteBufferInThread(buffer);
  mCurrentBuffer = nullptr;
  // EndWrite locks again on this thread, so the lock must be re-entrant.
  EndWrite(buffer);
  return true;
}

void CThreadBufferController::WaitForWriter()
{
  // The caller must hold the lock exactly once: a second level would stay held through the sleep
  // and keep the writer out.
  mLock.Unlock();
  Sleep(20);
  mLock.Lock();
}
