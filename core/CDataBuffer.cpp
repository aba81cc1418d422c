/*
 * Copies a block in and marks the buffer taken until ReleaseData frees it.
 */
#include "CDataBuffer.h"

#include <cstring>

bool CDataBuffer::SetData(const unsigned char* bytes, unsigned long count)
{
  if (!mAvailable)
    return false;
  mData.Allocate(count, false);
  if (count)
    std::memcpy(mData.GetBuffer(), bytes, count);
  mAvailable = false;
  return true;
}
