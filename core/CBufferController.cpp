#include "CBufferController.h"

#include "windows.h"

CBufferController::~CBufferController()
{
  CBufferController::Release();
}

void CBufferController::Release()
{
  Close();
  delete mFirstBuffer;
  delete mSecondBuffer;
  mFirstBuffer = nullptr;
  mSecondBuffer = nullptr;
  mCurrentBuffer = nullptr;
}

bool CBufferController::Open()
{
  return IsOpen() || OpenSelf();
}

void CBufferController::Close()
{
  if (IsOpen())
    CloseSelf();
}

bool CBufferController::WriteData(const unsigned char* bytes, unsigned long count)
{
  if (!mFirstBuffer || !mSecondBuffer)
    return false;
  // The state is looked at afresh after every wait: the writer may have finished one
  // buffer or both meanwhile.
  for (;;) {
    CDataBuffer* target = mCurrentBuffer ? GetOtherBuffer(mCurrentBuffer) : mFirstBuffer;
    if (target->IsAvailable()) {
      if (!target->SetData(bytes, count))
        return false;
      // In queueing mode a block given while another is in writing waits for EndWrite.
      bool waits = mCurrentBuffer && !mHandOverMode;
      return waits || ReallyWriteData(target);
    }
    WaitForWriter();
  }
}

bool CBufferController::ReallyWriteData(CDataBuffer* buffer)
{
  mCurrentBuffer = buffer;
  return true;
}

void CBufferController::ReachEnd()
{
  CDataBuffer* finished = mCurrentBuffer;
  if (!finished)
    return;
  if (mHandOverMode) {
    CDataBuffer* other = GetOtherBuffer(mCurrentBuffer);
    if (!other->IsAvailable())
      finished = other;
  } else {
    mCurrentBuffer = nullptr;
  }
  EndWrite(finished);
}

void CBufferController::EndWrite(CDataBuffer* buffer)
{
  if (!buffer)
    return;
  buffer->ReleaseData();
  if (mHandOverMode)
    return;
  CDataBuffer* other = GetOtherBuffer(buffer);
  if (other && !other->IsAvailable())
    ReallyWriteData(other);
}

void CBufferController::WaitForWriter()
{
  Sleep(20);
}
