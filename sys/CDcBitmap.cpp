/*
 * Puts a picture into a 32-bit DIB section whose pixels can be read directly, either by drawing
 * the source into a new section or by taking over one that already has that layout. A set mPixels
 * marks that a frame exists: both ways in refuse while it is set, and ResetBuffer releases only
 * then.
 */
#include "CDcBitmap.h"

#include "com_picture.h"

#include <cstdint>
#include <cstdlib>

CDcBitmap::CDcBitmap()
{
  mDesktopWindow = GetDesktopWindow();
  mDesktopDc = GetDC(mDesktopWindow);
}

CDcBitmap::~CDcBitmap()
{
  CDcBitmap::ResetBuffer();
  if (mDesktopDc)
    ReleaseDC(mDesktopWindow, mDesktopDc);
}

void CDcBitmap::CopyBitmap(HBITMAP source, int width, int height)
{
  if (mPixels)
    return;
  // The sizes come from a picture file: checked in 64 bits against the pictures' cap.
  const int64_t rows = std::llabs(int64_t(height));
  if (!source || width <= 0 || rows == 0 || width > QZ_PICTURE_MAX_SIDE || rows > QZ_PICTURE_MAX_SIDE ||
      int64_t(width) * rows > QZ_PICTURE_MAX_PIXELS)
    return;
  mDc = CreateCompatibleDC(mDesktopDc);
  if (!mDc)
    return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // Four bytes a pixel leave no row padding: 640 x 480 gives 1,228,800 bytes.
  info.bmiHeader.biSizeImage = DWORD(int64_t(width) * rows * 4);
  void* bits = nullptr;
  mBitmap = CreateDIBSection(mDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // Each step runs only if the one before it succeeded, so any failure falls through to the same
  // clean-up below.
  HGDIOBJ previous = mBitmap ? SelectObject(mDc, mBitmap) : nullptr;
  HDC sourceDc = previous ? CreateCompatibleDC(mDesktopDc) : nullptr;
  HGDIOBJ previousSource = sourceDc ? SelectObject(sourceDc, source) : nullptr;
  bool copied = previousSource && BitBlt(mDc, 0, 0, width, int(rows), sourceDc, 0, 0, SRCCOPY);
  // A bitmap can be selected into only one device context at a time, so the caller gets the source
  // back unselected.
  if (previousSource)
    SelectObject(sourceDc, previousSource);
  if (sourceDc)
    DeleteDC(sourceDc);
  if (previous)
    SelectObject(mDc, previous);
  if (!copied || !bits) {
    // Called directly because mPixels is still null here, and ResetBuffer would therefore free
    // nothing.
    ReleaseSection();
    return;
  }
  mPixels = static_cast<unsigned char*>(bits);
}

bool CDcBitmap::ShareSection(HBITMAP section, int width, int height)
{
  DIBSECTION object{};
  if (mPixels || !section || GetObject(section, sizeof(object), &object) != int(sizeof(object)) ||
      !object.dsBm.bmBits || object.dsBmih.biBitCount != 32 || object.dsBmih.biCompression != BI_RGB ||
      object.dsBmih.biWidth != width || object.dsBmih.biHeight != height || object.dsBm.bmWidthBytes != width * 4)
    return false;
  mDc = CreateCompatibleDC(mDesktopDc);
  if (!mDc)
    return false;
  mBitmap = section;
  // Keeps ReleaseSection from deleting a bitmap that belongs to its owner.
  mShared = true;
  mPixels = static_cast<unsigned char*>(object.dsBm.bmBits);
  return true;
}

void CDcBitmap::ResetBuffer()
{
  if (mPixels)
    ReleaseSection();
}

void CDcBitmap::ReleaseSection()
{
  if (mDc)
    DeleteDC(mDc);
  if (mBitmap && !mShared)
    DeleteObject(mBitmap);
  mShared = false;
  mDc = nullptr;
  mBitmap = nullptr;
  mPixels = nullptr;
}
