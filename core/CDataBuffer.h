// One of the two blocks of a CBufferController: free to be filled, or holding data that
// the writer has not finished with. Subclasses add what their writer needs.
#pragma once

#include "CHandle.h"

class CDataBuffer {
public:
  CDataBuffer() = default;
  CDataBuffer(const CDataBuffer&) = delete;
  CDataBuffer& operator=(const CDataBuffer&) = delete;
  virtual ~CDataBuffer() = default;

  // False, leaving the data as it is, while the buffer still holds data.
  virtual bool SetData(const unsigned char* bytes, unsigned long count);
  virtual unsigned char* GetBuffer() { return mData.GetBuffer(); }
  virtual unsigned long GetBufferSize() { return mData.GetSize(); }
  virtual void ReleaseData() { mAvailable = true; }

  bool IsAvailable() const { return mAvailable; }

private:
  CHandle mData;
  bool mAvailable = true;
};
