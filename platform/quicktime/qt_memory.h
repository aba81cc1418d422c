// Relocatable blocks: a handle points at a pointer to the block's bytes.
#pragma once

#include "qt_types.h"

// A zero-filled block of the size; NULL when it cannot be had (MemError tells why).
Handle NewHandle(long size);
void DisposeHandle(Handle handle);
long GetHandleSize(Handle handle);
// Keeps the leading bytes; the block may move, so *handle is read again after.
void SetHandleSize(Handle handle, long size);
void HLock(Handle handle);
void HUnlock(Handle handle);
// The result of the calling thread's last handle call.
OSErr MemError();
