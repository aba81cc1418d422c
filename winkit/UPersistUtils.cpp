#include "UPersistUtils.h"

#include "UFileUtils.h"
#include "windows.h"

#include <memory>
#include <new>
#include <string>

namespace {

// Closes a kernel handle when it goes out of scope.
class FileHandle {
public:
  explicit FileHandle(HANDLE handle) : mHandle(handle) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() { Close(); }

  bool IsOpen() const { return mHandle != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return mHandle; }
  bool Close()
  {
    bool closed = !IsOpen() || CloseHandle(mHandle);
    mHandle = INVALID_HANDLE_VALUE;
    return closed;
  }

private:
  HANDLE mHandle;
};

// The folder the temporary file goes to: the document's own.
std::string FolderOf(const char* path)
{
  std::string folder = UFileUtils::GetPathOnly(path);
  if (folder == path)
    return ".";
  return folder.empty() ? "/" : folder;
}

bool WriteAll(HANDLE file, const unsigned char* bytes, unsigned long count)
{
  DWORD written = 0;
  return WriteFile(file, bytes, DWORD(count), &written, NULL) && written == count;
}

bool WriteReplacing(const char* path, const unsigned char* bytes, unsigned long count)
{
  // Holding the existing document exclusively keeps other openers out while it is replaced.
  FileHandle previous(CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL));
  if (!previous.IsOpen() && GetLastError() != ERROR_FILE_NOT_FOUND)
    return false;

  char temporary[MAX_PATH];
  if (!GetTempFileNameA(FolderOf(path).c_str(), "qz", 0, temporary))
    return false;
  FileHandle file(CreateFileA(temporary, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL));
  bool written = file.IsOpen() && WriteAll(file.Get(), bytes, count) && FlushFileBuffers(file.Get()) && file.Close()
                 && MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!written) {
    file.Close();
    DeleteFileA(temporary);
  }
  return written;
}

bool ReadAll(const char* path, CPersistStorage& storage)
{
  FileHandle file(CreateFileA(path, GENERIC_READ, 0, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL));
  if (!file.IsOpen())
    return false;
  DWORD high = 0;
  DWORD length = GetFileSize(file.Get(), &high);
  if ((length == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS) || high != 0)
    return false;
  std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[length ? length : 1]);
  DWORD read = 0;
  if (!buffer || !ReadFile(file.Get(), buffer.get(), length, &read, NULL) || read != length)
    return false;
  storage.SetData(buffer.get(), length);
  return true;
}

} // namespace

bool UPersistUtils::Save(const char* path, CPersistObject& object)
{
  if (!path)
    return false;
  try {
    CPersistStorage storage;
    object.Save(storage);
    unsigned long count = 0;
    unsigned char* bytes = storage.GetData(count);
    return WriteReplacing(path, bytes, count);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool UPersistUtils::Load(const char* path, CPersistObject& object)
{
  if (!path)
    return false;
  try {
    CPersistStorage storage;
    if (!ReadAll(path, storage))
      return false;
    // A trial load into a fresh object finds a damaged file before the document is touched.
    std::unique_ptr<CPersistObject> trial(object.Clone());
    trial->Load(storage);
    // Bytes left over mean a damaged document (a lowered count hides the items after it):
    // opening it as a shorter show would let the next save lose them.
    if (storage.HasFailed() || storage.GetRemaining() != 0)
      return false;
    trial.reset();
    storage.ResetLoad(true);
    object.Clean();
    object.Load(storage);
    return !storage.HasFailed();
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void UPersistUtils::Load(CPersistStorage& storage, CString& text)
{
  unsigned long length = 0;
  storage.Load(length);
  if (length == 0)
    length = 1;
  if (storage.HasFailed() || length > storage.GetRemaining() || length >= 0x7FFFFFFF) {
    storage.SetFailed();
    text.Empty();
    return;
  }
  char* buffer = text.GetBuffer(int(length) + 1);
  storage.Load(reinterpret_cast<unsigned char*>(buffer), length);
  buffer[length] = 0;
  text.ReleaseBuffer(-1);
}
