/*
 * Keeps the last error code separately for each thread, starting at ERROR_SUCCESS.
 */
#include "win_error.h"

static thread_local DWORD sLastError = ERROR_SUCCESS;

DWORD GetLastError()
{
  return sLastError;
}

void SetLastError(DWORD error)
{
  sLastError = error;
}
