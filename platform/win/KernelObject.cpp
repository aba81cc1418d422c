/*
 * Translates errno values into Windows error codes and closes kernel handles by deleting the
 * object behind them.
 */
#include "KernelObject.h"
#include "win_kernel.h"

#include <cerrno>

DWORD ErrorFromErrno(int error)
{
  switch (error) {
  case 0: return ERROR_SUCCESS;
  case ENOENT: return ERROR_FILE_NOT_FOUND;
  // A name too long for the file system names nothing.
  case ENOTDIR:
  case ENAMETOOLONG: return ERROR_PATH_NOT_FOUND;
  case EACCES:
  case EPERM:
  case EROFS:
  case EISDIR: return ERROR_ACCESS_DENIED;
  case EMFILE:
  case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
  case EBADF: return ERROR_INVALID_HANDLE;
  case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
  case EWOULDBLOCK: return ERROR_SHARING_VIOLATION;
  case EEXIST: return ERROR_FILE_EXISTS;
  case ENOSPC:
  case EDQUOT: return ERROR_DISK_FULL;
  case EINVAL: return ERROR_INVALID_PARAMETER;
  // Any errno not listed above is reported as a write fault.
  default: return ERROR_WRITE_FAULT;
  }
}

void SetLastErrorFromErrno()
{
  // Call this straight after the failed call, since a later library call may change errno.
  SetLastError(ErrorFromErrno(errno));
}

BOOL CloseHandle(HANDLE object)
{
  if (!object || object == INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The virtual destructor lets each derived object release what it holds.
  delete static_cast<KernelObject*>(object);
  return TRUE;
}
