/*
 * Carries out Win32 folder searches and directory creation with POSIX calls. FindFirstFileA splits
 * its argument into a folder and a name pattern, reads the whole folder once and keeps the
 * matching names in a FindObject, which is the search handle. A result is described only when it
 * is asked for, so entries that have gone by then are passed over. FindClose frees the handle.
 */
#include "KernelObject.h"
#include "win_findfile.h"

#include <QList>
#include <QString>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Works in code points, so that ? stands for one character however many bytes it takes in UTF-8.
QList<uint> Folded(const std::string& text)
{
  return QString::fromUtf8(text).toCaseFolded().toUcs4();
}

// '*' any run of characters, '?' one character; both sides are case-folded.
bool Matches(const QList<uint>& pattern, const QList<uint>& name)
{
  qsizetype p = 0, n = 0, starP = -1, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP >= 0) {
      // A mismatch lets the last star take one character more and tries again from there. For
      // *.txt and a.b.txt the first dot matches but the b after it does not, so the star grows
      // until it covers a.b.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*')
    ++p;
  return p == pattern.size();
}

// The name part of a search pattern, with the platform's rules for a final dot.
class NamePattern {
public:
  explicit NamePattern(const std::string& pattern) : mPattern(Folded(pattern))
  {
    // report.* also finds report, and *.* also finds names without a dot.
    if (pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0)
      mWithoutExtension = Folded(pattern.substr(0, pattern.size() - 2));
    else if (!pattern.empty() && pattern.back() == '.') {
      // A final dot asks for names without one: makefile. finds makefile but not makefile.am.
      mWithoutExtension = Folded(pattern.substr(0, pattern.size() - 1));
      mOnlyWithoutDot = true;
    }
  }

  bool Matches(const std::string& name) const
  {
    QList<uint> folded = Folded(name);
    bool hasDot = name.find('.') != std::string::npos;
    // For the pattern .* nothing is left before the dot, so only the full pattern counts.
    if (!mWithoutExtension.isEmpty() && !hasDot && ::Matches(mWithoutExtension, folded))
      return true;
    return !mOnlyWithoutDot && ::Matches(mPattern, folded);
  }

private:
  QList<uint> mPattern;
  QList<uint> mWithoutExtension;
  bool mOnlyWithoutDot = false;
};

void ToFileTime(const struct timespec& time, FILETIME& fileTime)
{
  constexpr int64_t kSecondsFrom1601To1970 = 11644473600;
  // Units are 100 ns, so 250 ns after the start of 1970 gives 116444736000000002. The offset is
  // added while the seconds are still signed, which keeps times shortly before 1970 right.
  uint64_t ticks = uint64_t(time.tv_sec + kSecondsFrom1601To1970) * 10000000u + uint64_t(time.tv_nsec / 100);
  fileTime.dwLowDateTime = DWORD(ticks);
  fileTime.dwHighDateTime = DWORD(ticks >> 32);
}

// Fills the record of one entry; false when the entry is gone or its name does not fit.
bool Describe(const std::string& folder, const std::string& name, WIN32_FIND_DATAA& data)
{
  std::string path = folder + "/" + name;
  struct stat info;
  // The name needs one byte more for its terminator. lstat looks at a link itself, so one whose
  // target is gone is still listed.
  if (name.size() >= sizeof data.cFileName || ::lstat(path.c_str(), &info) != 0)
    return false;
  std::memset(&data, 0, sizeof data);
  if (S_ISLNK(info.st_mode)) {
    data.dwFileAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    struct stat target;
    if (::stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode))
      data.dwFileAttributes |= FILE_ATTRIBUTE_DIRECTORY;
  } else if (S_ISDIR(info.st_mode)) {
    data.dwFileAttributes |= FILE_ATTRIBUTE_DIRECTORY;
  }
  if (::access(path.c_str(), W_OK) != 0)
    data.dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
  // FILE_ATTRIBUTE_NORMAL is for entries with no other attribute.
  if (!data.dwFileAttributes)
    data.dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
  ToFileTime(info.st_ctim, data.ftCreationTime);
  ToFileTime(info.st_atim, data.ftLastAccessTime);
  ToFileTime(info.st_mtim, data.ftLastWriteTime);
  uint64_t size = S_ISDIR(info.st_mode) ? 0 : uint64_t(info.st_size);
  data.nFileSizeHigh = DWORD(size >> 32);
  data.nFileSizeLow = DWORD(size);
  std::memcpy(data.cFileName, name.c_str(), name.size() + 1);
  return true;
}

// The matching names of one folder, taken when the search starts.
class FindObject : public KernelObject {
public:
  FindObject(std::string folder, std::vector<std::string> names)
    : mFolder(std::move(folder)), mNames(std::move(names))
  {
  }

  bool Next(WIN32_FIND_DATAA& data)
  {
    // mNext moves on even when Describe fails, so a vanished entry is not tried again.
    while (mNext < mNames.size())
      if (Describe(mFolder, mNames[mNext++], data))
        return true;
    return false;
  }

private:
  std::string mFolder;
  std::vector<std::string> mNames;
  size_t mNext = 0;
};

FindObject* FindOf(HANDLE find)
{
  if (!find || find == INVALID_HANDLE_VALUE)
    return nullptr;
  return dynamic_cast<FindObject*>(static_cast<KernelObject*>(find));
}

} // namespace

HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data)
{
  if (!pattern || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string text(pattern);
  size_t separator = text.find_last_of("/\\");
  // logs/a*.txt searches logs for a*.txt, /etc searches the root for etc, and *.c searches the
  // current folder.
  std::string folder = separator == std::string::npos ? "." : separator == 0 ? "/" : text.substr(0, separator);
  NamePattern name(separator == std::string::npos ? text : text.substr(separator + 1));
  DIR* listing = ::opendir(folder.c_str());
  if (!listing) {
    SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
    return INVALID_HANDLE_VALUE;
  }
  std::vector<std::string> names;
  while (struct dirent* entry = ::readdir(listing))
    if (name.Matches(entry->d_name))
      names.push_back(entry->d_name);
  ::closedir(listing);
  // Describe puts a slash after the folder, so the root is kept as an empty string.
  auto* find = new FindObject(folder == "/" ? std::string() : folder, std::move(names));
  // A search without a first result leaves the caller no handle to close.
  if (!find->Next(*data)) {
    delete find;
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  SetLastError(ERROR_SUCCESS);
  return find;
}

BOOL FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA data)
{
  FindObject* object = FindOf(find);
  if (!object || !data) {
    SetLastError(object ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!object->Next(*data)) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  return TRUE;
}

BOOL FindClose(HANDLE find)
{
  FindObject* object = FindOf(find);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  delete object;
  return TRUE;
}

BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES)
{
  if (!path || !*path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (::mkdir(path, 0777) != 0) {
    // mkdir makes one level only, so a missing parent gives ERROR_PATH_NOT_FOUND.
    SetLastError(errno == EEXIST ? ERROR_ALREADY_EXISTS : errno == ENOENT ? ERROR_PATH_NOT_FOUND
                                                                          : ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}
