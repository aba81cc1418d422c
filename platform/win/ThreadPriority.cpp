/*
 * Maps thread priority levels onto Linux nice values through one table that both directions read.
 * Setting needs an exact match on the level, while reading takes the nearest row, so a nice value
 * set by other means still yields a valid level. The pseudo handle of the calling thread is the
 * one handle accepted; others fail with ERROR_INVALID_HANDLE.
 */
#include "win_error.h"
#include "win_priority.h"

#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>

namespace {

struct PriorityLevel {
  int priority;
  int nice;
};

// Nice values; the idle priority is the lowest there is.
const PriorityLevel kLevels[] = {
    {THREAD_PRIORITY_IDLE, 19},       {THREAD_PRIORITY_LOWEST, 10},       {THREAD_PRIORITY_BELOW_NORMAL, 5},
    {THREAD_PRIORITY_NORMAL, 0},      {THREAD_PRIORITY_ABOVE_NORMAL, -5}, {THREAD_PRIORITY_HIGHEST, -10},
    {THREAD_PRIORITY_TIME_CRITICAL, -20},
};

const HANDLE kCurrentThread = reinterpret_cast<HANDLE>(intptr_t(-2));

bool IsCurrentThread(HANDLE thread)
{
  if (thread == kCurrentThread)
    return true;
  SetLastError(ERROR_INVALID_HANDLE);
  return false;
}

} // namespace

HANDLE GetCurrentThread()
{
  return kCurrentThread;
}

BOOL SetThreadPriority(HANDLE thread, int priority)
{
  if (!IsCurrentThread(thread))
    return FALSE;
  for (const PriorityLevel& level : kLevels)
    // On Linux a thread's nice value belongs to its own task id.
    if (level.priority == priority)
      return setpriority(PRIO_PROCESS, id_t(gettid()), level.nice) == 0;
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

int GetThreadPriority(HANDLE thread)
{
  if (!IsCurrentThread(thread))
    return THREAD_PRIORITY_ERROR_RETURN;
  // -1 is also a legal nice value, so errno must be cleared first to tell an error from a result.
  errno = 0;
  int nice = getpriority(PRIO_PROCESS, id_t(gettid()));
  if (nice == -1 && errno != 0)
    return THREAD_PRIORITY_ERROR_RETURN;
  // The level whose nice value is nearest.
  int best = THREAD_PRIORITY_NORMAL;
  int distance = 100;
  for (const PriorityLevel& level : kLevels) {
    int d = level.nice > nice ? level.nice - nice : nice - level.nice;
    // Strictly less, so a tie keeps the earlier row: nice -15 is 5 away from both -10 and -20 and
    // reads as THREAD_PRIORITY_HIGHEST.
    if (d < distance) {
      distance = d;
      best = level.priority;
    }
  }
  return best;
}
