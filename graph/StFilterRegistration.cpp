/*
 * Registers filter modules by running a separate program for each one. Both constructors lead to
 * RegisterFolder, which lists the folder and hands it to Execute; that calls itself for every
 * entry and starts the program for module files only. The combined result is kept for Succeeded.
 */
#include "StFilterRegistration.h"

#include "CPath.h"
#include "UDirectoryUtils.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>

extern char** environ;

namespace {

const char kModuleExtension[] = ".ax";

bool IsModuleFile(const char* path)
{
  struct stat status;
  if (stat(path, &status) != 0 || !S_ISREG(status.st_mode))
    return false;
  size_t length = strlen(path);
  size_t extension = sizeof kModuleExtension - 1;
  // The extension has three characters without its zero, so "a.AX" is compared from its second
  // character, ignoring case. A path that is only ".ax" is too short.
  return length > extension && strcasecmp(path + length - extension, kModuleExtension) == 0;
}

// Starts the program with its arguments as they are, no shell between, and waits for it.
bool RunSilently(const char* program, const char* module)
{
  char* arguments[] = {const_cast<char*>(program), const_cast<char*>("/s"), const_cast<char*>(module), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, program, nullptr, nullptr, arguments, environ) != 0)
    return false;
  int status = 0;
  // A signal can interrupt the wait, which is then repeated; other errors count as failure.
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR)
      return false;
  // A child ended by a signal has no exit code and counts as failed.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

StFilterRegistration::StFilterRegistration()
{
  RegisterFolder(UDirectoryUtils::GetAppDirectory());
}

StFilterRegistration::StFilterRegistration(const char* directory)
{
  RegisterFolder(directory);
}

StFilterRegistration::~StFilterRegistration() = default;

void StFilterRegistration::RegisterFolder(const char* directory)
{
  CDirectoryPath folder;
  CString path = directory;
  // The slash lets the program name be appended: "/opt/app" gives "/opt/app/regsvr32".
  if (path.IsEmpty() || path[path.GetLength() - 1] != '/')
    path += '/';
  folder.SetFilePath(path);
  folder.Populate("ax");
  mSucceeded = Execute(path + "regsvr32", &folder);
}

bool StFilterRegistration::Execute(const char* program, CPath* path)
{
  if (!program || !path)
    return false;
  if (!path->IsDir()) {
    const char* module = path->GetFilePath();
    // A file that is not a module counts as success, so it does not spoil the folder's result.
    return !IsModuleFile(module) || RunSilently(program, module);
  }
  auto* folder = static_cast<CDirectoryPath*>(path);
  // Execute stands before the && below, so one failure does not keep the remaining entries from
  // being registered. An empty folder gives true.
  bool registered = true;
  for (int i = 0; i < folder->GetPathCount(); ++i)
    if (CPath* entry = folder->GetPath(i))
      registered = Execute(program, entry) && registered;
  return registered;
}
