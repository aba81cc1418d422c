// A frame buffer held in a DIB section, so that GDI can draw into the frame and copy it.
// The DIB section is not selected into the memory device context.
#pragma once

#include "CBitmapFeeder.h"

#include "windows.h"

class CDcBitmapFeeder : public CBitmapFeeder {
public:
  CDcBitmapFeeder();
  ~CDcBitmapFeeder() override;

  unsigned char* GetBuffer() override;
  void ResetBuffer() override;
  virtual HBITMAP GetBitmap() { return mBitmap; }
  virtual HDC GetDc() { return mDc; }

protected:
  HWND mDesktopWindow = nullptr;
  HDC mDesktopDc = nullptr;
  HBITMAP mBitmap = nullptr;
  HDC mDc = nullptr;
};
