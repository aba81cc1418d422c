/*
 * Converts one frame at its own size to 32-bit pixels and copies them into a new bitmap.
 * MakeBitmap sets the original size before Convert, since Initialize derives the rectangles and
 * the target size from it.
 */
#include "CBitmapCapture.h"

#include "UColorSpace.h"

#include <memory>
#include <new>

void CBitmapCapture::Initialize()
{
  unsigned int width = GetOriginalWidth();
  unsigned int height = GetOriginalHeight();
  SetInputRect(0, 0, width, height);
  SetOutputRect(0, 0, width, height);
  SetTargetWidth(width);
  SetTargetHeight(height);
  SetOutputColor(colorArgb32);
  CVideoConverter::Initialize();
}

CBitmap* CBitmapCapture::MakeBitmap(unsigned char* frame, EColorFormat colour, unsigned short width,
                                    unsigned short height)
{
  SetOriginalWidth(width);
  SetOriginalHeight(height);
  SetInputColor(colour);
  size_t rowSize = size_t(UColorSpace::GetLineSize(colorArgb32, width));
  // Zeroed, so pixels that Convert leaves unwritten are black; a failed allocation gives null
  // instead of an exception.
  std::unique_ptr<unsigned char[]> bits(new (std::nothrow) unsigned char[rowSize * height]());
  if (!bits)
    return nullptr;
  Convert(frame, bits.get(), 0.0);
  auto bitmap = std::make_unique<CBitmap>();
  if (!bitmap->CreateBitmap(width, height, 1, 32, nullptr))
    return nullptr;
  bitmap->SetBitmapBits(DWORD(rowSize * height), bits.get());
  return bitmap.release();
}
