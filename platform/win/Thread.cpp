/*
 * Implements Win32 threads and events on pthreads and condition variables. A handle points to a
 * waitable object, which the API functions recover by a checked cast before they wait on it,
 * resume it or signal it. A thread's state is shared between its handle and the running thread,
 * and one condition variable reports its start, its resumption and its end. CreateThread returns
 * only after the new thread has published its id, even when that thread is to stay suspended.
 */
#include "AlertableQueue.h"
#include "WaitableObject.h"
#include "win_thread.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <unistd.h>

namespace {

// Waits on a condition under its mutex for the Win32 time-out convention.
template <class Predicate>
bool WaitUntil(std::condition_variable& condition, std::unique_lock<std::mutex>& lock, DWORD milliseconds,
               Predicate done)
{
  if (milliseconds == INFINITE) {
    condition.wait(lock, done);
    return true;
  }
  // A time-out of 0 tests the predicate once and returns, so callers can poll.
  return condition.wait_for(lock, std::chrono::milliseconds(milliseconds), done);
}

// Shared by the handle and the running thread, so either may go first.
struct ThreadState {
  std::mutex mutex;
  std::condition_variable changed;
  LPTHREAD_START_ROUTINE routine = nullptr;
  LPVOID parameter = nullptr;
  // The routine does not begin until this is 0; guarded by the mutex, like the flags below.
  DWORD suspendCount = 0;
  DWORD id = 0;
  bool started = false;
  bool finished = false;
};

class ThreadObject : public WaitableObject {
public:
  explicit ThreadObject(std::shared_ptr<ThreadState> state) : mState(std::move(state)) {}

  bool Wait(DWORD milliseconds) override
  {
    std::unique_lock lock(mState->mutex);
    return WaitUntil(mState->changed, lock, milliseconds, [this] { return mState->finished; });
  }

  DWORD Resume()
  {
    std::lock_guard lock(mState->mutex);
    DWORD previous = mState->suspendCount;
    // Only the step from 1 to 0 wakes the thread. A count already at 0 stays there, so an extra
    // resume answers 0 and changes nothing.
    if (previous > 0 && --mState->suspendCount == 0)
      mState->changed.notify_all();
    return previous;
  }

private:
  std::shared_ptr<ThreadState> mState;
};

class EventObject : public WaitableObject {
public:
  EventObject(bool manualReset, bool signalled) : mManualReset(manualReset), mSignalled(signalled) {}

  bool Wait(DWORD milliseconds) override
  {
    std::unique_lock lock(mMutex);
    if (!WaitUntil(mChanged, lock, milliseconds, [this] { return mSignalled; }))
      return false;
    // An auto-reset event is cleared under the same lock that saw it signalled. Set wakes all
    // waiters, but the first to get the lock takes the signal and the others go on waiting.
    if (!mManualReset)
      mSignalled = false;
    return true;
  }

  void Set(bool signalled)
  {
    std::lock_guard lock(mMutex);
    mSignalled = signalled;
    if (signalled)
      mChanged.notify_all();
  }

private:
  std::mutex mMutex;
  std::condition_variable mChanged;
  bool mManualReset;
  bool mSignalled;
};

template <class Object>
Object* ObjectOf(HANDLE handle)
{
  if (!handle || handle == INVALID_HANDLE_VALUE)
    return nullptr;
  // The dynamic cast gives null for a handle of another kind, such as an event passed to
  // ResumeThread.
  return dynamic_cast<Object*>(static_cast<KernelObject*>(handle));
}

void* RunThread(void* argument)
{
  // Takes over the reference CreateThread put on the heap; from here the local pointer keeps the
  // state alive even if the handle is closed.
  std::shared_ptr<ThreadState> state(std::move(*static_cast<std::shared_ptr<ThreadState>*>(argument)));
  delete static_cast<std::shared_ptr<ThreadState>*>(argument);
  {
    std::unique_lock lock(state->mutex);
    state->id = DWORD(gettid());
    state->started = true;
    // Comes before the suspension wait, since CreateThread blocks until started is set and would
    // otherwise hang on a suspended thread.
    state->changed.notify_all();
    state->changed.wait(lock, [&] { return state->suspendCount == 0; });
  }
  // Runs without the lock, so that others can wait on the thread or call Resume meanwhile.
  state->routine(state->parameter);
  // Declared after state, so the mutex is unlocked before the last reference can destroy it.
  std::lock_guard lock(state->mutex);
  state->finished = true;
  state->changed.notify_all();
  return nullptr;
}

} // namespace

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, size_t stackSize, LPTHREAD_START_ROUTINE routine, LPVOID parameter,
                    DWORD creationFlags, LPDWORD threadId)
{
  if (!routine) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto state = std::make_shared<ThreadState>();
  state->routine = routine;
  state->parameter = parameter;
  state->suspendCount = (creationFlags & CREATE_SUSPENDED) ? 1 : 0;

  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  // Nothing joins the thread; waiters watch the finished flag instead.
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  // A size of 0 keeps the default stack. Smaller requests are raised to the minimum, below which
  // pthreads rejects the size.
  if (stackSize)
    pthread_attr_setstacksize(&attributes, std::max<size_t>(stackSize, PTHREAD_STACK_MIN));
  auto* argument = new std::shared_ptr<ThreadState>(state);
  pthread_t thread;
  int error = pthread_create(&thread, &attributes, RunThread, argument);
  pthread_attr_destroy(&attributes);
  if (error != 0) {
    // No thread took the reference over, so it is freed here.
    delete argument;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  std::unique_lock lock(state->mutex);
  // The id comes from gettid, which only the new thread can call for itself.
  state->changed.wait(lock, [&] { return state->started; });
  if (threadId)
    *threadId = state->id;
  return new ThreadObject(state);
}

DWORD ResumeThread(HANDLE thread)
{
  ThreadObject* object = ObjectOf<ThreadObject>(thread);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return DWORD(-1);
  }
  return object->Resume();
}

DWORD GetCurrentThreadId()
{
  return DWORD(gettid());
}

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCSTR name)
{
  // Named events would be shared between processes; nothing here asks for that.
  if (name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return new EventObject(manualReset, initialState);
}

BOOL SetEvent(HANDLE event)
{
  EventObject* object = ObjectOf<EventObject>(event);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  object->Set(true);
  return TRUE;
}

BOOL ResetEvent(HANDLE event)
{
  EventObject* object = ObjectOf<EventObject>(event);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  object->Set(false);
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds)
{
  WaitableObject* waitable = ObjectOf<WaitableObject>(object);
  if (!waitable) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  return waitable->Wait(milliseconds) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

DWORD SleepEx(DWORD milliseconds, BOOL alertable)
{
  if (alertable)
    return CurrentAlertableQueue()->RunWithin(milliseconds) ? WAIT_IO_COMPLETION : 0;
  Sleep(milliseconds);
  return 0;
}
