// A 32-bit RGB copy of a bitmap in a DIB section of its own.
#pragma once

#include "windows.h"

class CDcBitmap {
public:
  CDcBitmap();
  CDcBitmap(const CDcBitmap&) = delete;
  CDcBitmap& operator=(const CDcBitmap&) = delete;
  virtual ~CDcBitmap();

  // Copies the whole source once; a negative height makes a top-down copy. Does nothing
  // while a copy exists.
  virtual void CopyBitmap(HBITMAP source, int width, int height);
  virtual void ResetBuffer();
  virtual HBITMAP GetBitmap() { return mBitmap; }
  virtual HDC GetDc() { return mDc; }
  virtual unsigned char* GetBuffer() { return mPixels; }

protected:
  unsigned char* mPixels = nullptr;
  HWND mDesktopWindow = nullptr;
  HDC mDesktopDc = nullptr;
  HBITMAP mBitmap = nullptr;
  HDC mDc = nullptr;

private:
  void ReleaseSection();
};
