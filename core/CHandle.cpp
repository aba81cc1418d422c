/*
 * Storage grows in steps of 128 bytes and is kept when the size shrinks; Append, copying and
 * assignment all go through Insert, which opens a gap and fills it.
 */
#include "CHandle.h"

#include <cstring>
#include <new>
#include <vector>

CHandle::CHandle(const CHandle& other)
{
  Append(other.mBuffer, other.mSize);
}

CHandle::~CHandle()
{
  Clean();
}

void CHandle::operator=(const CHandle& other)
{
  // Without this test Clean would free the bytes about to be copied.
  if (&other == this)
    return;
  Clean();
  Append(other.mBuffer, other.mSize);
}

void CHandle::Clean()
{
  delete[] mBuffer;
  mBuffer = nullptr;
  mSize = 0;
  mCapacity = 0;
}

unsigned long CHandle::GetAllocationSize(unsigned long n)
{
  // The result is above n even at a multiple: 0 and 127 give 128, while 128 gives 256.
  return (n / 128 + 1) * 128;
}

void CHandle::Allocate(unsigned long n, bool keep)
{
  unsigned long wanted = GetAllocationSize(n);
  if (mCapacity < wanted) {
    auto* buffer = new unsigned char[wanted];
    if (keep && mSize != 0)
      std::memcpy(buffer, mBuffer, mSize);
    delete[] mBuffer;
    mBuffer = buffer;
    mCapacity = wanted;
  }
  mSize = n;
}

void CHandle::Append(const unsigned char* bytes, unsigned long n)
{
  Insert(bytes, n, mSize);
}

void CHandle::Insert(const unsigned char* bytes, unsigned long n, unsigned long position)
{
  if (n == 0)
    return;
  // The source may lie inside this buffer, which Allocate may free: copy it out first.
  std::vector<unsigned char> source;
  if (mBuffer && bytes >= mBuffer && bytes < mBuffer + mCapacity) {
    source.assign(bytes, bytes + n);
    bytes = source.data();
  }
  // Allocate overwrites mSize, so the old size is kept to measure the tail to move; position must
  // not exceed it.
  unsigned long oldSize = mSize;
  Allocate(mSize + n, true);
  std::memmove(mBuffer + position + n, mBuffer + position, oldSize - position);
  std::memcpy(mBuffer + position, bytes, n);
}
