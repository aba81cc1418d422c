// A buffer controller whose buffers are written on a thread of its own: the producer's
// WriteData and the writer thread's WriteInThread meet under one lock.
#pragma once

#include "CBufferController.h"
#include "CDoubleBufferThread.h"
#include "CQzCriticalSection.h"

class CThreadBufferController : public CBufferController {
public:
  CThreadBufferController();
  // Stops the writer thread before the buffers go.
  ~CThreadBufferController() override;

  bool IsOpen() override { return mThread.IsRunning(); }
  bool OpenSelf() override;
  // Lets the writer finish the buffer in writing and the one queued after it, then ends
  // the thread and returns once it has left its loop.
  void CloseSelf() override;
  bool WriteData(const unsigned char* bytes, unsigned long count) override;
  void EndWrite(CDataBuffer* buffer) override;

  // On the writer thread: writes the buffer in writing, if any; true when it wrote one.
  virtual bool WriteInThread();
  // On the writer thread, under the lock: a subclass writes the buffer here.
  virtual void WriteBufferInThread(CDataBuffer*) {}

protected:
  // The lock is given up while the producer sleeps, since the writer needs it to free a buffer.
  void WaitForWriter() override;

private:
  bool HasBufferInWriting();

  CQzCriticalSection mLock;
  CDoubleBufferThread mThread;
};
