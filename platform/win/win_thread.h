// Threads, events, waits and critical sections.
#pragma once

#include "win_kernel.h"
#include "win_types.h"

#define INFINITE 0xFFFFFFFF
#define WAIT_OBJECT_0 0x00000000
#define WAIT_IO_COMPLETION 0x000000C0
#define WAIT_TIMEOUT 0x00000102
#define WAIT_FAILED ((DWORD)0xFFFFFFFF)

#define CREATE_SUSPENDED 0x00000004

typedef DWORD (*LPTHREAD_START_ROUTINE)(LPVOID parameter);

// A new thread runs routine(parameter); with CREATE_SUSPENDED it waits for ResumeThread.
// The handle stays valid after the thread ends, until CloseHandle.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES security, size_t stackSize, LPTHREAD_START_ROUTINE routine,
                    LPVOID parameter, DWORD creationFlags, LPDWORD threadId);
// The suspend count before the call (1 for a thread made suspended), or (DWORD)-1.
DWORD ResumeThread(HANDLE thread);
DWORD GetCurrentThreadId();

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES security, BOOL manualReset, BOOL initialState, LPCSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

// Waits for a thread to end or an event to be set; an auto-reset event is reset by the wait.
DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);
// An alertable sleep runs the calling thread's queued completion routines and then returns
// WAIT_IO_COMPLETION at once; otherwise it returns 0 after the time.
DWORD SleepEx(DWORD milliseconds, BOOL alertable);

// A recursive lock of the calling thread; the storage holds the system mutex itself.
typedef struct _RTL_CRITICAL_SECTION {
  alignas(void*) unsigned char Opaque[64];
} CRITICAL_SECTION, *LPCRITICAL_SECTION;

void InitializeCriticalSection(LPCRITICAL_SECTION section);
void EnterCriticalSection(LPCRITICAL_SECTION section);
void LeaveCriticalSection(LPCRITICAL_SECTION section);
void DeleteCriticalSection(LPCRITICAL_SECTION section);
