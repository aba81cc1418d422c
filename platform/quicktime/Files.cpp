/*
 * Copies a path into an FSSpec, which stays filled on fnfErr too, so it can name a file not yet
 * there.
 */
#include "qt_files.h"

#include <cstring>
#include <sys/stat.h>

OSErr NativePathNameToFSSpec(const char* path, FSSpec* spec, long)
{
  if (!path || !spec)
    return paramErr;
  size_t length = std::strlen(path);
  if (length == 0 || length >= sizeof spec->path)
    return bdNamErr;
  *spec = {};
  std::memcpy(spec->path, path, length + 1);
  struct stat info;
  return stat(path, &info) == 0 && S_ISREG(info.st_mode) ? noErr : fnfErr;
}
