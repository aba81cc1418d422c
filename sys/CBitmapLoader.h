// Decodes a picture file (BMP, JPEG, GIF) through the OLE picture loader into a bitmap
// and tells its size, pixel format and pixels. The bitmap belongs to the picture object,
// which is held until Detach.
#pragma once

#include "EColorFormat.h"

#include "olectl.h"
#include "windows.h"

class CBitmapLoader {
public:
  CBitmapLoader() = default;
  CBitmapLoader(const CBitmapLoader&) = delete;
  CBitmapLoader& operator=(const CBitmapLoader&) = delete;
  virtual ~CBitmapLoader();

  virtual bool Load(const char* path);
  // Pictures loaded from now on are shown no larger than this: a JPEG may then decode at a
  // reduced scale that still covers it, and the loader reports that reduced size. 0 x 0,
  // the default, loads every picture at its own size.
  void SetCoverSize(int width, int height) { SetRoom(width, height, false); }
  // As SetCoverSize, for pictures shown with their own shape fitted into width x height: the
  // reduced scale need only cover the size each picture is fitted at.
  void SetFitSize(int width, int height) { SetRoom(width, height, true); }
  virtual void Detach();
  virtual HBITMAP GetBitmap() { return mBitmap; }
  // The bitmap's format as the display reports it; 0 when it cannot be told.
  virtual EColorFormat GetColor();
  // A copy of the bitmap's bits that the caller frees with delete[]; null without a bitmap.
  virtual unsigned char* GetData();

  int GetWidth();
  int GetHeight();

protected:
  HBITMAP mBitmap = nullptr;
  IPicture* mPicture = nullptr;

private:
  void SetRoom(int width, int height, bool fit)
  {
    mRoomWidth = width;
    mRoomHeight = height;
    mFit = fit;
  }

  int mRoomWidth = 0;
  int mRoomHeight = 0;
  bool mFit = false;
};
