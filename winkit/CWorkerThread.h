// One job on a thread of its own whose results come back to the user-interface thread: the
// worker's Update, IndirectBroadcast and Finish are handed over by messages to the dispatcher
// window and wait until the user-interface thread has handled them.
#pragma once

#include "CBroadcaster.h"
#include "afx.h"

class CWorkerThreadDispatcher;

class CWorkerThread : public CBroadcaster {
public:
  enum { kThreadStarted = 2000000, kThreadFinished = 2000001 };

  // The first live object creates the dispatcher, on the user-interface thread.
  CWorkerThread();
  CWorkerThread(const CWorkerThread&) = delete;
  CWorkerThread& operator=(const CWorkerThread&) = delete;
  // The last live object has the dispatcher destroy itself.
  ~CWorkerThread() override;

  // Runs ExecuteSelf(param) on a new thread; broadcasts 2000000 on the calling thread.
  void Execute(long param);
  long GetParam() { return mParam; }
  // From the worker: UpdateSelf on the user-interface thread.
  void Update();
  // From the worker: the listeners hear `message` on the user-interface thread, with the
  // object and null (the two pointers stay on the worker's side).
  void IndirectBroadcast(long message, const void* p, const void* q);
  void Finish();

  virtual void ExecuteSelf(long param);
  // Clears the thread, broadcasts 2000001 and deletes the object unless told not to.
  virtual void FinishSelf();
  virtual void UpdateSelf();

  HANDLE GetThreadHandle() const { return mThread; }
  DWORD GetThreadId() const { return mThreadId; }
  void SetDeleteWhenFinished(bool deleteWhenFinished) { mDeleteWhenFinished = deleteWhenFinished; }

  // Written on the user-interface thread only; workers read the dispatcher while their own
  // object keeps it alive.
  static CWorkerThreadDispatcher* sDispatcher;
  static long sThreadCount;

private:
  static DWORD ThreadRoutine(LPVOID object);
  void SendToDispatcher(UINT message, WPARAM wParam);

  HANDLE mThread = nullptr;
  DWORD mThreadId = 0;
  long mParam = 0;
  bool mDeleteWhenFinished = true;
};
