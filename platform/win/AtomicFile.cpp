#include "AtomicFile.h"

#include "KernelObject.h"
#include "win_kernel.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool ReplaceFileContents(const std::string& path, const std::string& bytes)
{
  // The temporary name carries the process id and a count, so no two writers share one.
  static std::atomic<unsigned> sCount{0};
  std::string temporary = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(++sCount);
  HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  DWORD written = 0;
  bool ok = WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size() &&
            FlushFileBuffers(file);
  DWORD error = GetLastError();
  CloseHandle(file);
  if (ok && MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  if (ok)
    error = GetLastError();
  ::unlink(temporary.c_str());
  SetLastError(error);
  return false;
}

bool ReadFileContents(const std::string& path, std::string& bytes, size_t maxBytes)
{
  bytes.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetLastErrorFromErrno();
    return false;
  }
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || size_t(info.st_size) > maxBytes) {
    ::close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  char chunk[65536];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      SetLastErrorFromErrno();
      ::close(fd);
      bytes.clear();
      return false;
    }
    if (n == 0)
      break;
    bytes.append(chunk, size_t(n));
    if (bytes.size() > maxBytes) {
      ::close(fd);
      bytes.clear();
      SetLastError(ERROR_ACCESS_DENIED);
      return false;
    }
  }
  ::close(fd);
  return true;
}
