// Locks and events of the streaming threads.
#pragma once

#include "dshow.h"

#include <condition_variable>
#include <mutex>

class CCritSec {
public:
  CCritSec() = default;
  CCritSec(const CCritSec&) = delete;
  CCritSec& operator=(const CCritSec&) = delete;
  void Lock() { m_Mutex.lock(); }
  void Unlock() { m_Mutex.unlock(); }

private:
  std::recursive_mutex m_Mutex;
};

class CAutoLock {
public:
  explicit CAutoLock(CCritSec* lock) : m_pLock(lock) { m_pLock->Lock(); }
  ~CAutoLock() { m_pLock->Unlock(); }
  CAutoLock(const CAutoLock&) = delete;
  CAutoLock& operator=(const CAutoLock&) = delete;

private:
  CCritSec* m_pLock;
};

// A signal that one thread sets and others wait for; an automatic one lets one waiter through
// and clears itself, a manual one stays set until Reset.
class CAMEvent {
public:
  explicit CAMEvent(BOOL manualReset = FALSE) : m_bManual(manualReset) {}
  CAMEvent(const CAMEvent&) = delete;
  CAMEvent& operator=(const CAMEvent&) = delete;
  void Set();
  void Reset();
  // TRUE when the event was set within the time, INFINITE for no limit.
  BOOL Wait(DWORD milliseconds = INFINITE);
  BOOL Check() { return Wait(0); }

private:
  std::mutex m_Mutex;
  std::condition_variable m_Changed;
  bool m_bSet = false;
  bool m_bManual;
};
