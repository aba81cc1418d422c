// A worker thread that takes requests one at a time and answers each.
#pragma once

#include "CCritSec.h"

#include <thread>

class CAMThread {
public:
  CAMThread();
  CAMThread(const CAMThread&) = delete;
  CAMThread& operator=(const CAMThread&) = delete;
  virtual ~CAMThread();

  // Starts the thread; FALSE when it already runs.
  BOOL Create();
  // Sends a request and waits for the thread's Reply.
  DWORD CallWorker(DWORD request);
  // Waits for the thread to end.
  void Close();
  BOOL ThreadExists() const { return m_Thread.joinable(); }

  // On the worker: the next request, waiting for one, or whether one is pending.
  DWORD GetRequest();
  BOOL CheckRequest(DWORD* request);
  void Reply(DWORD result);

protected:
  // The thread's body; its result ends the thread.
  virtual DWORD ThreadProc() = 0;

  CCritSec m_AccessLock;
  CCritSec m_WorkerLock;

private:
  CAMEvent m_EventSend;
  CAMEvent m_EventComplete;
  DWORD m_dwParam = 0;
  DWORD m_dwReturnVal = 0;
  std::thread m_Thread;
};
