/*
 * Builds an uncompressed 24-bit BMP in memory: 54 bytes of headers, then the pixels in blue,
 * green, red order.
 */
#include "BitmapFileBytes.h"

#include <cstdint>

namespace {

void PutLittleEndian(std::vector<BYTE>& bytes, uint32_t value, int size)
{
  // Lowest byte first. The size may be at most 4, since shifting a 32-bit value by 32 is
  // undefined.
  for (int i = 0; i < size; ++i)
    bytes.push_back(BYTE(value >> (8 * i)));
}

}  // namespace

std::vector<BYTE> BitmapFileBytes(int width, int height, const std::function<COLORREF(int x, int y)>& pixel)
{
  // Rounds up to a multiple of four: width 5 gives 15 + 3 = 18, cut to 16, so one pad byte; width
  // 4 gives 12 and none.
  const int rowBytes = (width * 3 + 3) & ~3;
  std::vector<BYTE> bytes;
  bytes.push_back('B');
  bytes.push_back('M');
  PutLittleEndian(bytes, 54 + rowBytes * height, 4);
  PutLittleEndian(bytes, 0, 4);
  PutLittleEndian(bytes, 54, 4);
  PutLittleEndian(bytes, 40, 4);
  PutLittleEndian(bytes, width, 4);
  // A positive height marks the rows as stored bottom up, which the loop below must match.
  PutLittleEndian(bytes, height, 4);
  PutLittleEndian(bytes, 1, 2);
  PutLittleEndian(bytes, 24, 2);
  PutLittleEndian(bytes, 0, 4);
  PutLittleEndian(bytes, rowBytes * height, 4);
  PutLittleEndian(bytes, 3780, 4);
  PutLittleEndian(bytes, 3780, 4);
  PutLittleEndian(bytes, 0, 4);
  PutLittleEndian(bytes, 0, 4);
  // Rows are stored bottom row first, each padded to four bytes.
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      COLORREF colour = pixel(x, y);
      bytes.push_back(GetBValue(colour));
      bytes.push_back(GetGValue(colour));
      bytes.push_back(GetRValue(colour));
    }
    for (int pad = width * 3; pad < rowBytes; ++pad)
      bytes.push_back(0);
  }
  return bytes;
}
