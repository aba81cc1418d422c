/*
 * Plain string work on the last separator and the last dot, plus one test against the file system.
 * The splitting functions treat a null path as empty.
 */
#include "UFileUtils.h"

#include "windows.h"

namespace {

const char kSeparators[] = "/\\";

} // namespace

std::string UFileUtils::GetFileExtension(const char* path)
{
  std::string text(path ? path : "");
  size_t dot = text.rfind('.');
  size_t separator = text.find_last_of(kSeparators);
  // A dot before the last separator belongs to a folder: "/a.b/file" has no extension.
  if (dot == std::string::npos || (separator != std::string::npos && separator > dot))
    return std::string();
  return text.substr(dot + 1);
}

std::string UFileUtils::GetFileNameOnly(const char* path)
{
  std::string text(path ? path : "");
  size_t separator = text.find_last_of(kSeparators);
  return separator == std::string::npos ? text : text.substr(separator + 1);
}

std::string UFileUtils::GetPathOnly(const char* path)
{
  std::string text(path ? path : "");
  size_t separator = text.find_last_of(kSeparators);
  // A file directly under the root, such as "/file", gives an empty string.
  return separator == std::string::npos ? text : text.substr(0, separator);
}

void UFileUtils::DeleteFileA(const char* path)
{
  ::DeleteFileA(path);
}

bool UFileUtils::FileExist(const char* path)
{
  if (!path)
    return false;
  if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES)
    return true;
  // Read straight after the failed call, before another call can replace the error.
  DWORD error = GetLastError();
  return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}
