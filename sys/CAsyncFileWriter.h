// Writes a file through two buffers with overlapped writes: the producer fills one buffer
// while the other is written. Each block is written at the file offset it had when it was
// given, so the file comes out whole in either mode.
#pragma once

#include "CBufferController.h"
#include "windows.h"

class CAsyncFileWriter : public CBufferController {
public:
  CAsyncFileWriter() = default;
  ~CAsyncFileWriter() override;

  // overwrite: the file is made anew; otherwise the data is appended to it.
  void SetFilePath(const char* path, bool overwrite);
  // out holds MAX_PATH bytes.
  void GetFilePath(char* out) const;
  bool Create() override;
  bool OpenSelf() override;
  bool IsOpen() override { return mFile != INVALID_HANDLE_VALUE; }
  // Waits for every write it started, then closes the file.
  void CloseSelf() override;
  // False when the block could not be started, or an earlier write failed.
  bool WriteData(const unsigned char* bytes, unsigned long count) override;
  bool ReallyWriteData(CDataBuffer* buffer) override;

  // Bytes of the file so far: what it held at opening when appending, plus every block given.
  unsigned long GetPosition() const { return mPosition; }

protected:
  // The completions of finished writes are delivered in this alertable wait.
  void WaitForWriter() override;

private:
  static void WriteCompleted(DWORD error, DWORD bytes, LPOVERLAPPED overlapped);
  bool HoldsData() const;

  char mPath[MAX_PATH] = {};
  bool mOverwrite = true;
  HANDLE mFile = INVALID_HANDLE_VALUE;
  unsigned long mPosition = 0;
  bool mWriteFailed = false;
};
