// A critical section and its scope guard.
#pragma once

#include "windows.h"

class CQzCriticalSection {
public:
  CQzCriticalSection();
  CQzCriticalSection(const CQzCriticalSection&) = delete;
  CQzCriticalSection& operator=(const CQzCriticalSection&) = delete;
  virtual ~CQzCriticalSection();

  // The owning thread may lock again; each Lock needs its Unlock. Both return 1.
  int Lock();
  int Unlock();

private:
  CRITICAL_SECTION mSection;
};

// Holds the section locked for its own lifetime.
class CQzSingleLock {
public:
  explicit CQzSingleLock(CQzCriticalSection& section);
  CQzSingleLock(const CQzSingleLock&) = delete;
  CQzSingleLock& operator=(const CQzSingleLock&) = delete;
  virtual ~CQzSingleLock();

private:
  CQzCriticalSection& mSection;
};
