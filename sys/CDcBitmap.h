// A 32-bit RGB copy of a bitmap in a DIB section of its own, or a section that already is
// such a frame, shared with its owner.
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
  // Takes a 32-bit RGB section of that width, height and row order (a positive height is
  // bottom-up) as the frame without copying it; false, and nothing taken, for any other
  // bitmap or while a frame exists. The owner keeps the section alive until ResetBuffer.
  bool ShareSection(HBITMAP section, int width, int height);

  unsigned char* mPixels = nullptr;
  HWND mDesktopWindow = nullptr;
  HDC mDesktopDc = nullptr;
  HBITMAP mBitmap = nullptr;
  HDC mDc = nullptr;

private:
  bool mShared = false;

  void ReleaseSection();
};
