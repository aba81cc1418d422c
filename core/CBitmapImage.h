// A frame buffer of its own: format, size and the pixels. A negative height is kept as
// given (a top-down frame); the buffer holds |height| rows.
#pragma once

#include "EColorFormat.h"

#include <vector>

class CBitmapImage {
public:
  // bitmapWidth is the row width in pixels when it differs from width; 0: width.
  CBitmapImage(EColorFormat colour, int width, int height, int bitmapWidth);
  CBitmapImage(const CBitmapImage&) = default;
  CBitmapImage& operator=(const CBitmapImage&) = default;
  virtual ~CBitmapImage() = default;

  long GetInputLineSize() const;
  EColorFormat GetColor() const { return mColor; }
  int GetWidth() const { return mWidth; }
  int GetHeight() const { return mHeight; }
  int GetBitmapWidth() const { return mBitmapWidth; }
  unsigned char* GetBuffer() { return mBuffer.data(); }
  const unsigned char* GetBuffer() const { return mBuffer.data(); }
  unsigned long GetBufferSize() const { return mBuffer.size(); }

private:
  EColorFormat mColor;
  int mWidth;
  int mHeight;
  int mBitmapWidth;
  std::vector<unsigned char> mBuffer;
};
