/*
 * Makes the frame's DIB section on the first GetBuffer call, from the size, depth and row order
 * the object reports at that moment, and hands out the same pixels until ResetBuffer. A change of
 * any of these therefore needs a ResetBuffer before it shows in the frame.
 */
#include "CDcBitmapFeeder.h"

#include <cstdint>

namespace {

// The header and, for 16-bit frames, the three colour masks that follow it.
struct BitfieldsInfo {
  BITMAPINFOHEADER header;
  DWORD masks[3];
};
static_assert(sizeof(BitfieldsInfo) == 52, "header with masks");

} // namespace

CDcBitmapFeeder::CDcBitmapFeeder()
{
  mDesktopWindow = GetDesktopWindow();
  mDesktopDc = GetDC(mDesktopWindow);
}

CDcBitmapFeeder::~CDcBitmapFeeder()
{
  CDcBitmapFeeder::ResetBuffer();
  if (mDesktopDc)
    ReleaseDC(mDesktopWindow, mDesktopDc);
}

unsigned char* CDcBitmapFeeder::GetBuffer()
{
  if (mBuffer)
    return mBuffer;
  unsigned long size = GetBufferSize();
  if (size == 0 || size > UINT32_MAX)
    return nullptr;
  mDc = CreateCompatibleDC(mDesktopDc);
  if (!mDc)
    return nullptr;
  const unsigned short depth = GetColorDepth();
  BitfieldsInfo info{};
  // For 16-bit frames the header size counts the three masks as well, 52 bytes instead of 40.
  info.header.biSize = depth == 16 ? sizeof(BitfieldsInfo) : sizeof(BITMAPINFOHEADER);
  info.header.biWidth = GetBitmapWidth();
  // A negative height asks GDI for top-down rows.
  info.header.biHeight = GetNegativeHeight() ? -LONG(GetBitmapHeight()) : LONG(GetBitmapHeight());
  info.header.biPlanes = 1;
  info.header.biBitCount = depth;
  info.header.biCompression = depth == 16 ? BI_BITFIELDS : BI_RGB;
  info.header.biSizeImage = DWORD(size);
  if (depth == 16) {
    bool rgb565 = GetColor() == colorRgb565;
    // Red, green and blue get 5, 6 and 5 bits for colorRgb565, and 5 each for any other 16-bit
    // format.
    info.masks[0] = rgb565 ? 0xF800 : 0x7C00;
    info.masks[1] = rgb565 ? 0x07E0 : 0x03E0;
    info.masks[2] = 0x001F;
  }
  void* bits = nullptr;
  mBitmap = CreateDIBSection(mDc, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
  // A stored size larger than the section would let callers run past its pixels.
  DIBSECTION section{};
  if (!mBitmap || !bits || GetObject(mBitmap, sizeof(section), &section) != int(sizeof(section)) ||
      section.dsBmih.biSizeImage < size) {
    // Frees whichever of the context and the section was made, so the next call starts afresh.
    ResetBuffer();
    return nullptr;
  }
  mBuffer = static_cast<unsigned char*>(bits);
  return mBuffer;
}

void CDcBitmapFeeder::ResetBuffer()
{
  if (mDc)
    DeleteDC(mDc);
  if (mBitmap)
    DeleteObject(mBitmap);
  mDc = nullptr;
  mBitmap = nullptr;
  mBuffer = nullptr;
  mBufferSize = 0;
}
