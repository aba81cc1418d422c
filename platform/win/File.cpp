/*
 * Carries out the Win32 file calls with POSIX ones. CreateFileA opens a descriptor, locks it by
 * the share mode and wraps it in a FileObject, whose pointer is the handle. The calls that take a
 * handle turn it back through FileOf, and ReadFile and WriteFile share one loop in Transfer.
 * Failures show in the return value, with the reason left in the last error.
 */
#include "KernelObject.h"
#include "win_kernel.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Owns the descriptor: deleting the object closes it, which also gives up the lock CreateFileA
// took.
class FileObject : public KernelObject {
public:
  explicit FileObject(int fd) : mFd(fd) {}
  ~FileObject() override { ::close(mFd); }
  int Fd() const { return mFd; }

private:
  int mFd;
};

// Null for a null or invalid handle and, through the dynamic_cast, for a kernel object of another
// kind. Any other handle must still point to a live object.
FileObject* FileOf(HANDLE file)
{
  if (!file || file == INVALID_HANDLE_VALUE)
    return nullptr;
  return dynamic_cast<FileObject*>(static_cast<KernelObject*>(file));
}

int OpenFlags(DWORD access, DWORD disposition)
{
  int flags = O_CLOEXEC;
  if ((access & GENERIC_READ) && (access & GENERIC_WRITE))
    flags |= O_RDWR;
  else if (access & GENERIC_WRITE)
    flags |= O_WRONLY;
  else
    flags |= O_RDONLY;
  switch (disposition) {
  case CREATE_NEW: return flags | O_CREAT | O_EXCL;
  // No O_TRUNC here: CreateFileA truncates for itself once it holds the lock.
  case CREATE_ALWAYS:
  case OPEN_ALWAYS: return flags | O_CREAT;
  default: return flags;
  }
}

} // namespace

int FileDescriptorOf(HANDLE file)
{
  FileObject* object = FileOf(file);
  return object ? object->Fd() : -1;
}

HANDLE CreateFileA(LPCSTR fileName, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES, DWORD disposition,
                   DWORD, HANDLE)
{
  if (!fileName || disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  // Asked before open, which may create the file and so hide that it was new.
  bool existed = ::access(fileName, F_OK) == 0;
  int fd = ::open(fileName, OpenFlags(access, disposition), 0666);
  if (fd < 0) {
    SetLastErrorFromErrno();
    return INVALID_HANDLE_VALUE;
  }
  struct stat info;
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  // The lock comes before any truncation, so a refused opener destroys nothing.
  if (::flock(fd, (shareMode == 0 ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
    ::close(fd);
    // LOCK_NB makes flock fail at once instead of waiting. Share mode 0 asks for the file alone;
    // any other value takes a shared lock, whichever bits are set.
    SetLastError(ERROR_SHARING_VIOLATION);
    return INVALID_HANDLE_VALUE;
  }
  bool truncate = disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING;
  if (truncate && ::ftruncate(fd, 0) != 0) {
    // Taken from errno before close can change it.
    SetLastErrorFromErrno();
    ::close(fd);
    return INVALID_HANDLE_VALUE;
  }
  bool reportExisting = existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS);
  SetLastError(reportExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return new FileObject(fd);
}

namespace {

// Moves count bytes with step(fd, offset), which reads or writes from offset on, until
// all are moved or a read meets the end of the file.
template <typename Step>
BOOL Transfer(HANDLE file, bool hasBuffer, DWORD count, LPDWORD transferred, LPOVERLAPPED overlapped, Step step)
{
  if (transferred)
    *transferred = 0;
  FileObject* object = FileOf(file);
  // A null buffer is accepted only with a count of zero.
  if (!object || overlapped || (!hasBuffer && count)) {
    SetLastError(object ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  DWORD done = 0;
  BOOL result = TRUE;
  // One step may move fewer bytes than asked: with a count of 10 and a first step of 6, the next
  // gets offset 6 and asks for the last 4. The offset is into the buffer; the descriptor keeps its
  // own position.
  while (done < count) {
    ssize_t n = step(object->Fd(), done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      SetLastErrorFromErrno();
      result = FALSE;
      break;
    }
    // The end of the file is a success with a smaller count in transferred.
    if (n == 0)
      break;
    done += DWORD(n);
  }
  if (transferred)
    *transferred = done;
  return result;
}

} // namespace

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD count, LPDWORD read, LPOVERLAPPED overlapped)
{
  return Transfer(file, buffer != nullptr, count, read, overlapped, [&](int fd, DWORD offset) {
    return ::read(fd, static_cast<char*>(buffer) + offset, count - offset);
  });
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD count, LPDWORD written, LPOVERLAPPED overlapped)
{
  return Transfer(file, buffer != nullptr, count, written, overlapped, [&](int fd, DWORD offset) {
    return ::write(fd, static_cast<const char*>(buffer) + offset, count - offset);
  });
}

DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh)
{
  FileObject* object = FileOf(file);
  struct stat info;
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_FILE_SIZE;
  }
  if (::fstat(object->Fd(), &info) != 0) {
    SetLastErrorFromErrno();
    return INVALID_FILE_SIZE;
  }
  uint64_t size = uint64_t(info.st_size);
  if (sizeHigh)
    *sizeHigh = DWORD(size >> 32);
  // A low half of 0xFFFFFFFF equals INVALID_FILE_SIZE, as for a size of 0x1FFFFFFFF, so the
  // cleared last error is what tells that size from a failure.
  SetLastError(ERROR_SUCCESS);
  return DWORD(size);
}

BOOL FlushFileBuffers(HANDLE file)
{
  FileObject* object = FileOf(file);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (::fsync(object->Fd()) != 0) {
    SetLastErrorFromErrno();
    return FALSE;
  }
  return TRUE;
}

BOOL DeleteFileA(LPCSTR fileName)
{
  if (!fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (::unlink(fileName) != 0) {
    SetLastErrorFromErrno();
    return FALSE;
  }
  return TRUE;
}

BOOL MoveFileExA(LPCSTR existingName, LPCSTR newName, DWORD flags)
{
  if (!existingName || !newName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // rename replaces an existing file by itself, so without the flag the new name is looked for
  // first.
  if (!(flags & MOVEFILE_REPLACE_EXISTING) && ::access(newName, F_OK) == 0) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  if (::rename(existingName, newName) != 0) {
    SetLastErrorFromErrno();
    return FALSE;
  }
  if (flags & MOVEFILE_WRITE_THROUGH) {
    // The new name is durable only once its folder is.
    std::string folder(newName);
    size_t slash = folder.rfind('/');
    // logs/a.txt gives logs, /a.txt gives the root and a.txt gives the current folder.
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
      ::fsync(fd);
      ::close(fd);
    }
  }
  return TRUE;
}

DWORD GetFileAttributesA(LPCSTR fileName)
{
  struct stat info;
  if (!fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_FILE_ATTRIBUTES;
  }
  if (::stat(fileName, &info) != 0) {
    SetLastErrorFromErrno();
    return INVALID_FILE_ATTRIBUTES;
  }
  if (S_ISDIR(info.st_mode))
    return FILE_ATTRIBUTE_DIRECTORY;
  return ::access(fileName, W_OK) == 0 ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}

UINT GetTempFileNameA(LPCSTR path, LPCSTR prefix, UINT unique, LPSTR tempFileName)
{
  if (!path || !tempFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string stem = std::string(path) + "/" + std::string(prefix ? prefix : "").substr(0, 3);
  std::random_device seed;
  std::minstd_rand numbers(seed());
  // A given number only names the file; otherwise new numbers are tried until one is free.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    // Runs from 1 to 0xFFFF, leaving out 0, which as a return value means failure. With path /tmp,
    // prefix report and number 0x1A2B the name is /tmp/rep1A2B.tmp.
    UINT number = unique ? unique : UINT(numbers() % 0xFFFF) + 1;
    char name[16];
    std::snprintf(name, sizeof name, "%X.tmp", number);
    std::string full = stem + name;
    // Also the bound on what is copied out: tempFileName needs room for MAX_PATH bytes.
    if (full.size() >= MAX_PATH) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    if (unique) {
      std::memcpy(tempFileName, full.c_str(), full.size() + 1);
      return unique;
    }
    // O_EXCL makes testing and claiming the name one step; the empty file stays behind to hold it.
    int fd = ::open(full.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      std::memcpy(tempFileName, full.c_str(), full.size() + 1);
      return number;
    }
    if (errno != EEXIST) {
      SetLastErrorFromErrno();
      return 0;
    }
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}
