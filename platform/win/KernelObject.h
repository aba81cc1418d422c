// The object behind every kernel HANDLE of the layer; CloseHandle deletes it.
#pragma once

#include "win_types.h"

class KernelObject {
public:
  KernelObject() = default;
  KernelObject(const KernelObject&) = delete;
  KernelObject& operator=(const KernelObject&) = delete;
  virtual ~KernelObject() = default;
};

// The Windows error code of a failed system call's errno.
DWORD ErrorFromErrno(int error);
// Records the current errno as the thread's last error.
void SetLastErrorFromErrno();
// The descriptor behind a file handle of CreateFileA, or -1 for any other handle.
int FileDescriptorOf(HANDLE file);
