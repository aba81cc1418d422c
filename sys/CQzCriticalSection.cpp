/*
 * Ties a Windows critical section to an object's lifetime, and a lock to a scope, so the lock is
 * released on every way out, exceptions included.
 */
#include "CQzCriticalSection.h"

CQzCriticalSection::CQzCriticalSection()
{
  InitializeCriticalSection(&mSection);
}

CQzCriticalSection::~CQzCriticalSection()
{
  DeleteCriticalSection(&mSection);
}

int CQzCriticalSection::Lock()
{
  EnterCriticalSection(&mSection);
  return 1;
}

int CQzCriticalSection::Unlock()
{
  LeaveCriticalSection(&mSection);
  return 1;
}

CQzSingleLock::CQzSingleLock(CQzCriticalSection& section) : mSection(section)
{
  mSection.Lock();
}

CQzSingleLock::~CQzSingleLock()
{
  mSection.Unlock();
}
