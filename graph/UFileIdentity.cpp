/*
 * Decides whether two paths lead to one file: by file system identity when both can be examined,
 * otherwise by comparing resolved path text.
 */
#include "UFileIdentity.h"

#include "UFileUtils.h"

#include <climits>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace {

std::string CanonicalPath(const char* path)
{
  char resolved[PATH_MAX];
  if (realpath(path, resolved))
    return resolved;
  // A file still to be made: its folder resolved, its name as given.
  std::string text(path);
  // A bare name such as out.avi lies in the current folder, so "." is resolved for it.
  std::string folder = text.find('/') == std::string::npos ? std::string(".") : UFileUtils::GetPathOnly(path);
  if (folder.empty())
    folder = "/";
  if (!realpath(folder.c_str(), resolved))
    return text;
  return std::string(resolved) + "/" + UFileUtils::GetFileNameOnly(path);
}

} // namespace

bool UFileIdentity::SameFile(const char* a, const char* b)
{
  if (!a || !b || !*a || !*b)
    return false;
  struct stat first, second;
  // stat follows symbolic links, and hard links share an inode, so both kinds count as the same
  // file.
  if (stat(a, &first) == 0 && stat(b, &second) == 0)
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  return CanonicalPath(a) == CanonicalPath(b);
}
