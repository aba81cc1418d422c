// Overlapped file writing: WriteFileEx with completion routines run by alertable waits.
#pragma once

#include "win_kernel.h"
#include "win_thread.h"
#include "win_types.h"

#define FILE_FLAG_OVERLAPPED 0x40000000

// The write's file offset goes in; its outcome comes back in Internal (0 or the error)
// and InternalHigh (the bytes written). hEvent is left to the caller.
struct _OVERLAPPED {
  ULONG_PTR Internal;
  ULONG_PTR InternalHigh;
  DWORD Offset;
  DWORD OffsetHigh;
  HANDLE hEvent;
};
static_assert(sizeof(OVERLAPPED) == 32, "OVERLAPPED layout");

typedef void (*LPOVERLAPPED_COMPLETION_ROUTINE)(DWORD errorCode, DWORD bytesTransferred, LPOVERLAPPED overlapped);

// Starts writing count bytes at the overlapped offset and returns at once; the buffer and
// the OVERLAPPED must live until the routine has run. Writes of the process are carried
// out in the order they were started. The routine runs on the calling thread, in one of
// its alertable waits (SleepEx with alertable set).
BOOL WriteFileEx(HANDLE file, LPCVOID buffer, DWORD count, LPOVERLAPPED overlapped,
                 LPOVERLAPPED_COMPLETION_ROUTINE completionRoutine);
