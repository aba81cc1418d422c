#include "CAsyncFileWriter.h"

#include "CDataBuffer.h"

#include <cstring>

namespace {

// A block with the file offset it goes to and the OVERLAPPED of its write, whose event
// field carries the writer for the completion routine.
class CFileBuffer : public CDataBuffer {
public:
  explicit CFileBuffer(const CAsyncFileWriter* writer) : mWriter(writer) {}

  bool SetData(const unsigned char* bytes, unsigned long count) override
  {
    if (!CDataBuffer::SetData(bytes, count))
      return false;
    mOffset = mWriter->GetPosition();
    return true;
  }

  unsigned long GetOffset() const { return mOffset; }
  OVERLAPPED* Overlapped() { return &mOverlapped; }

private:
  const CAsyncFileWriter* mWriter;
  unsigned long mOffset = 0;
  OVERLAPPED mOverlapped{};
};

} // namespace

CAsyncFileWriter::~CAsyncFileWriter()
{
  Close();
}

void CAsyncFileWriter::SetFilePath(const char* path, bool overwrite)
{
  std::strncpy(mPath, path ? path : "", sizeof mPath - 1);
  mOverwrite = overwrite;
}

void CAsyncFileWriter::GetFilePath(char* out) const
{
  std::strcpy(out, mPath);
}

bool CAsyncFileWriter::Create()
{
  // Buffers that exist may have writes in progress: they are kept.
  if (!mFirstBuffer) {
    mFirstBuffer = new CFileBuffer(this);
    mSecondBuffer = new CFileBuffer(this);
  }
  return true;
}

bool CAsyncFileWriter::OpenSelf()
{
  HANDLE file = CreateFileA(mPath, GENERIC_WRITE, 0, nullptr, mOverwrite ? CREATE_ALWAYS : OPEN_ALWAYS,
                            FILE_FLAG_OVERLAPPED, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  mPosition = 0;
  if (!mOverwrite) {
    DWORD high = 0;
    DWORD low = GetFileSize(file, &high);
    if (low == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS) {
      CloseHandle(file);
      return false;
    }
    mPosition = (static_cast<unsigned long>(high) << 32) | low;
  }
  mFile = file;
  mWriteFailed = false;
  return true;
}

bool CAsyncFileWriter::HoldsData() const
{
  return (mFirstBuffer && !mFirstBuffer->IsAvailable()) || (mSecondBuffer && !mSecondBuffer->IsAvailable());
}

void CAsyncFileWriter::CloseSelf()
{
  while (HoldsData())
    WaitForWriter();
  CloseHandle(mFile);
  mFile = INVALID_HANDLE_VALUE;
}

bool CAsyncFileWriter::WriteData(const unsigned char* bytes, unsigned long count)
{
  // Writes finished meanwhile free their buffers before this block looks for one.
  SleepEx(0, TRUE);
  if (mWriteFailed || !CBufferController::WriteData(bytes, count))
    return false;
  mPosition += count;
  return true;
}

bool CAsyncFileWriter::ReallyWriteData(CDataBuffer* buffer)
{
  auto* block = static_cast<CFileBuffer*>(buffer);
  OVERLAPPED* overlapped = block->Overlapped();
  *overlapped = OVERLAPPED{};
  overlapped->Offset = DWORD(block->GetOffset());
  overlapped->OffsetHigh = DWORD(block->GetOffset() >> 32);
  overlapped->hEvent = this;
  if (WriteFileEx(mFile, block->GetBuffer(), DWORD(block->GetBufferSize()), overlapped, WriteCompleted))
    return CBufferController::ReallyWriteData(buffer);
  // A block that could not be started is dropped, so nothing waits for it for ever.
  mWriteFailed = true;
  block->ReleaseData();
  return false;
}

void CAsyncFileWriter::WaitForWriter()
{
  SleepEx(20, TRUE);
}

void CAsyncFileWriter::WriteCompleted(DWORD error, DWORD, LPOVERLAPPED overlapped)
{
  auto* writer = static_cast<CAsyncFileWriter*>(overlapped->hEvent);
  // The write is whole or it reports an error.
  if (error != ERROR_SUCCESS)
    writer->mWriteFailed = true;
  writer->ReachEnd();
}
