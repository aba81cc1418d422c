/*
 * Whole files are written and read through the Win32 file calls, with the thread's last error
 * carried past the clean-up. A write goes to a temporary file first and reaches the real name only
 * by a rename.
 */
#include "AtomicFile.h"

#include "win_kernel.h"

#include <atomic>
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
  // Comparing with the full size also catches contents of 4 GiB or more, whose length the DWORD
  // cast cuts short.
  bool ok = WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size() &&
            FlushFileBuffers(file);
  // Taken before CloseHandle, which could change it.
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
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  DWORD high = 0;
  DWORD size = GetFileSize(file, &high);
  // The size is checked before memory is taken for it; a nonzero high word means 4 GiB or more.
  bool ok = size != INVALID_FILE_SIZE && high == 0 && size <= maxBytes;
  DWORD error = ok ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
  if (ok) {
    bytes.resize(size);
    DWORD read = 0;
    ok = ReadFile(file, bytes.data(), size, &read, nullptr);
    error = GetLastError();
    // Cut to what was actually read, in case the file shrank after its size was taken.
    bytes.resize(ok ? read : 0);
  }
  CloseHandle(file);
  SetLastError(error);
  return ok;
}
