// Scheduling priorities of threads, as nice values on Linux: the idle priority is the
// lowest (19), normal is 0.
#pragma once

#include "win_types.h"

#define THREAD_PRIORITY_IDLE (-15)
#define THREAD_PRIORITY_LOWEST (-2)
#define THREAD_PRIORITY_BELOW_NORMAL (-1)
#define THREAD_PRIORITY_NORMAL 0
#define THREAD_PRIORITY_ABOVE_NORMAL 1
#define THREAD_PRIORITY_HIGHEST 2
#define THREAD_PRIORITY_TIME_CRITICAL 15
#define THREAD_PRIORITY_ERROR_RETURN 0x7FFFFFFF

// The pseudo handle of the calling thread.
HANDLE GetCurrentThread();

// The calling thread's priority only: another thread's handle fails with
// ERROR_INVALID_HANDLE. Raising a priority needs the rights the system grants for it.
BOOL SetThreadPriority(HANDLE thread, int priority);
int GetThreadPriority(HANDLE thread);
