// Hands blocks from a producer to a writer that works in the background, through two
// buffers: the producer fills one while the other is being written.
//
// In hand-over mode every filled buffer goes to the writer at once, so both can be in
// writing; in queueing mode a filled buffer waits until the one in writing is released,
// and EndWrite starts it. The controller locks nothing: a subclass whose writes finish on
// another thread locks around WriteData and EndWrite, and releases its lock in
// WaitForWriter.
#pragma once

#include "CDataBuffer.h"

class CBufferController {
public:
  CBufferController() = default;
  CBufferController(const CBufferController&) = delete;
  CBufferController& operator=(const CBufferController&) = delete;
  // Only the base's Release runs here: a subclass with a medium calls Release itself.
  virtual ~CBufferController();

  virtual bool Create() { return false; }
  virtual void Release();
  virtual bool Open();
  virtual void Close();
  virtual bool IsOpen() { return false; }
  virtual bool OpenSelf() { return true; }
  virtual void CloseSelf() {}
  // Waits while both buffers are taken; false when the block was refused or could not
  // be started.
  virtual bool WriteData(const unsigned char* bytes, unsigned long count);
  // Starts writing one buffer; the base only records it as the one in writing.
  virtual bool ReallyWriteData(CDataBuffer* buffer);
  // The writer reports that a write has finished.
  virtual void ReachEnd();
  virtual void EndWrite(CDataBuffer* buffer);

  CDataBuffer* GetOtherBuffer(CDataBuffer* buffer) const { return buffer == mFirstBuffer ? mSecondBuffer : mFirstBuffer; }
  CDataBuffer* GetCurrentBuffer() const { return mCurrentBuffer; }

protected:
  // One wait of WriteData for the writer to free a buffer: 20 ms.
  virtual void WaitForWriter();

  CDataBuffer* mFirstBuffer = nullptr;
  CDataBuffer* mSecondBuffer = nullptr;
  CDataBuffer* mCurrentBuffer = nullptr;
  bool mHandOverMode = false;
};
