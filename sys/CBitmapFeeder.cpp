/*
 * Works out a frame's depth and size and allocates its buffer on first use, through GetBuffer,
 * GetBufferSize and GetColorDepth in turn.
 */
#include "CBitmapFeeder.h"

#include "UColorSpace.h"

#include <new>

CBitmapFeeder::~CBitmapFeeder()
{
  // Named with its class because virtual calls in a destructor do not reach derived overrides.
  CBitmapFeeder::ResetBuffer();
}

unsigned short CBitmapFeeder::GetColorDepth() const
{
  switch (mColor) {
  case colorRgb555:
  case colorRgb565:
    return 16;
  case colorRgb24:
    return 24;
  default:
    return 32;
  }
}

unsigned long CBitmapFeeder::GetBufferSize()
{
  if (mBufferSize)
    return mBufferSize;
  return static_cast<unsigned long>(UColorSpace::GetImageSize(GetColorDepth(), GetBitmapWidth(), GetBitmapHeight()));
}

unsigned char* CBitmapFeeder::GetBuffer()
{
  if (!mBuffer) {
    unsigned long size = GetBufferSize();
    // Cleared, so a frame that a producer only partly draws shows black, not old memory.
    if (size)
      mBuffer = new (std::nothrow) unsigned char[size]();
  }
  return mBuffer;
}

void CBitmapFeeder::ResetBuffer()
{
  delete[] mBuffer;
  // Nulled so that the next GetBuffer allocates again.
  mBuffer = nullptr;
}
