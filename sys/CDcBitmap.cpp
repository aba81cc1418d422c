#include "CDcBitmap.h"

#include "com_picture.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Copies a 32-bit RGB section of the same size row by row, with no picture in between;
// false for any other source, which is blitted.
bool CopySectionRows(HBITMAP source, void* bits, int width, int height)
{
  DIBSECTION section{};
  if (GetObject(source, sizeof(section), &section) != int(sizeof(section)) || !section.dsBm.bmBits ||
      section.dsBmih.biBitCount != 32 || section.dsBmih.biCompression != BI_RGB || section.dsBm.bmWidth != width ||
      section.dsBm.bmHeight != std::abs(height) || section.dsBm.bmWidthBytes != width * 4)
    return false;
  const size_t row = size_t(width) * 4;
  const int rows = std::abs(height);
  // Rows are flipped where the source's order differs from the copy's.
  const bool flip = (section.dsBmih.biHeight > 0) != (height > 0);
  for (int y = 0; y < rows; ++y)
    std::memcpy(static_cast<uint8_t*>(bits) + size_t(flip ? rows - 1 - y : y) * row,
                static_cast<const uint8_t*>(section.dsBm.bmBits) + size_t(y) * row, row);
  return true;
}

} // namespace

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
  info.bmiHeader.biSizeImage = DWORD(int64_t(width) * rows * 4);
  void* bits = nullptr;
  mBitmap = CreateDIBSection(mDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bits && CopySectionRows(source, bits, width, height)) {
    mPixels = static_cast<unsigned char*>(bits);
    return;
  }
  HGDIOBJ previous = mBitmap ? SelectObject(mDc, mBitmap) : nullptr;
  HDC sourceDc = previous ? CreateCompatibleDC(mDesktopDc) : nullptr;
  HGDIOBJ previousSource = sourceDc ? SelectObject(sourceDc, source) : nullptr;
  bool copied = previousSource && BitBlt(mDc, 0, 0, width, int(rows), sourceDc, 0, 0, SRCCOPY);
  if (previousSource)
    SelectObject(sourceDc, previousSource);
  if (sourceDc)
    DeleteDC(sourceDc);
  if (previous)
    SelectObject(mDc, previous);
  if (!copied || !bits) {
    ReleaseSection();
    return;
  }
  mPixels = static_cast<unsigned char*>(bits);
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
  if (mBitmap)
    DeleteObject(mBitmap);
  mDc = nullptr;
  mBitmap = nullptr;
  mPixels = nullptr;
}
