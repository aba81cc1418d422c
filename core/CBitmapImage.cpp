/*
 * Allocates zeroed pixels for the whole frame at construction; a row width of 0 or below, or a
 * height of 0, leaves the buffer empty.
 */
#include "CBitmapImage.h"

#include "UColorSpace.h"

#include <cstdlib>

CBitmapImage::CBitmapImage(EColorFormat colour, int width, int height, int bitmapWidth)
    : mColor(colour), mWidth(width), mHeight(height), mBitmapWidth(bitmapWidth)
{
  long line = GetInputLineSize();
  if (line > 0)
    mBuffer.assign(size_t(std::labs(long(height))) * size_t(line), 0);
}

long CBitmapImage::GetInputLineSize() const
{
  int width = mBitmapWidth ? mBitmapWidth : mWidth;
  return width > 0 ? UColorSpace::GetLineSize(mColor, unsigned(width)) : 0;
}
