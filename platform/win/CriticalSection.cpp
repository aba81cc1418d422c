/*
 * Keeps a recursive pthread mutex inside the caller's CRITICAL_SECTION, so a section needs no
 * allocation. InitializeCriticalSection has to come first, since the other calls use the mutex it
 * builds there, and DeleteCriticalSection last, once no thread holds it.
 */
#include "win_thread.h"

#include <new>
#include <pthread.h>

static_assert(sizeof(pthread_mutex_t) <= sizeof(CRITICAL_SECTION::Opaque), "mutex fits the section");
static_assert(alignof(pthread_mutex_t) <= alignof(CRITICAL_SECTION), "mutex alignment");

namespace {

pthread_mutex_t* MutexOf(LPCRITICAL_SECTION section)
{
  // The mutex was made by placement new in raw storage, so std::launder is needed for a valid
  // pointer to it.
  return std::launder(reinterpret_cast<pthread_mutex_t*>(section->Opaque));
}

} // namespace

void InitializeCriticalSection(LPCRITICAL_SECTION section)
{
  // Critical sections may be entered again by the thread that owns them.
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(new (section->Opaque) pthread_mutex_t, &attributes);
  pthread_mutexattr_destroy(&attributes);
}

void EnterCriticalSection(LPCRITICAL_SECTION section)
{
  pthread_mutex_lock(MutexOf(section));
}

void LeaveCriticalSection(LPCRITICAL_SECTION section)
{
  // Each entry needs its own leave: after two entries, the first leave still keeps other threads
  // out.
  pthread_mutex_unlock(MutexOf(section));
}

void DeleteCriticalSection(LPCRITICAL_SECTION section)
{
  pthread_mutex_destroy(MutexOf(section));
}
