#include "UDirectoryUtils.h"

#include "windows.h"

namespace {

CString WithoutTrailingSlash(const char* folder)
{
  CString name(folder);
  if (name.GetLength() > 1 && name[name.GetLength() - 1] == '/')
    name = name.Left(name.GetLength() - 1);
  return name;
}

} // namespace

CString UDirectoryUtils::GetAppDirectory()
{
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  CString program(path, int(length < MAX_PATH ? length : 0));
  return program.Left(program.ReverseFind('/') + 1);
}

CString UDirectoryUtils::GetAppSubDirectory(const char* name)
{
  return GetAppDirectory() + name + "/";
}

// Asked of the folder's attributes rather than by entering it, so the process's current
// directory never changes under other threads.
bool UDirectoryUtils::Exist(const char* folder)
{
  DWORD attributes = folder && *folder ? GetFileAttributesA(folder) : INVALID_FILE_ATTRIBUTES;
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool UDirectoryUtils::CreateDirectoryA(const char* folder)
{
  return ::CreateDirectoryA(WithoutTrailingSlash(folder), nullptr);
}

bool UDirectoryUtils::CreateDirectoryIfNotExist(const char* folder)
{
  CString name = WithoutTrailingSlash(folder);
  if (Exist(name))
    return true;
  int slash = name.ReverseFind('/');
  if (slash < 0)
    return false;
  // Above a folder of the root is the root itself, which exists.
  if (slash > 0 && !CreateDirectoryIfNotExist(name.Left(slash)))
    return false;
  return CreateDirectoryA(name);
}

bool UDirectoryUtils::EstablishPath(const char* filePath)
{
  CString path(filePath);
  int slash = path.ReverseFind('/');
  if (slash < 0)
    return false;
  return CreateDirectoryIfNotExist(slash == 0 ? CString("/") : path.Left(slash));
}
