// A frame buffer that frame producers fill: its size, pixel format, row order and bytes.
// The setters never touch an existing buffer; a frame of another size or format needs
// ResetBuffer first, after which the next GetBuffer makes the new frame.
#pragma once

#include "EColorFormat.h"

class CBitmapFeeder {
public:
  CBitmapFeeder() = default;
  CBitmapFeeder(const CBitmapFeeder&) = delete;
  CBitmapFeeder& operator=(const CBitmapFeeder&) = delete;
  virtual ~CBitmapFeeder();

  virtual void SetBitmapWidth(unsigned short width) { mWidth = width; }
  virtual void SetBitmapHeight(unsigned short height) { mHeight = height; }
  // True: the frame is top-down (its first row is the top row).
  virtual void SetNegativeHeight(bool negative) { mNegativeHeight = negative; }
  virtual void SetColor(EColorFormat colour) { mColor = colour; }
  virtual unsigned short GetBitmapWidth() { return mWidth; }
  virtual unsigned short GetBitmapHeight() { return mHeight; }
  // GetBufferSize() bytes, made on the first call; null when they cannot be had.
  virtual unsigned char* GetBuffer();
  virtual void ResetBuffer();

  EColorFormat GetColor() const { return mColor; }
  bool GetNegativeHeight() const { return mNegativeHeight; }
  // 16 for 101 and 102, 24 for 103, 32 for every other value.
  unsigned short GetColorDepth() const;
  // 0 means the size is computed from the depth, width and height.
  void SetBufferSize(unsigned long size) { mBufferSize = size; }
  unsigned long GetBufferSize();

protected:
  unsigned char* mBuffer = nullptr;
  EColorFormat mColor = colorRgb32;
  unsigned short mWidth = 0;
  unsigned short mHeight = 0;
  bool mNegativeHeight = false;
  unsigned long mBufferSize = 0;
};
