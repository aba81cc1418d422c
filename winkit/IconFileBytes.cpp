#include "IconFileBytes.h"

namespace {

void Put(std::vector<BYTE>& bytes, uint32_t value, int size)
{
  for (int i = 0; i < size; ++i)
    bytes.push_back(BYTE(value >> (8 * i)));
}

}  // namespace

std::vector<BYTE> IconFileBytes(int width, int height, const std::function<uint32_t(int x, int y)>& argb,
                                bool cursor)
{
  const int maskRow = ((width + 31) / 32) * 4;
  const uint32_t imageSize = 40 + uint32_t(width * height * 4 + maskRow * height);
  std::vector<BYTE> bytes;
  Put(bytes, 0, 2);
  Put(bytes, cursor ? 2 : 1, 2);
  Put(bytes, 1, 2);
  Put(bytes, BYTE(width), 1);
  Put(bytes, BYTE(height), 1);
  Put(bytes, 0, 2);
  // A cursor keeps its hot spot where an icon keeps planes and bit count.
  Put(bytes, cursor ? width / 2 : 1, 2);
  Put(bytes, cursor ? height / 2 : 32, 2);
  Put(bytes, imageSize, 4);
  Put(bytes, 22, 4);
  Put(bytes, 40, 4);
  Put(bytes, width, 4);
  // The height counts the colour rows and the mask's.
  Put(bytes, height * 2, 4);
  Put(bytes, 1, 2);
  Put(bytes, 32, 2);
  Put(bytes, 0, 4);
  Put(bytes, imageSize - 40, 4);
  for (int field = 0; field < 4; ++field)
    Put(bytes, 0, 4);
  for (int y = height - 1; y >= 0; --y)
    for (int x = 0; x < width; ++x)
      Put(bytes, argb(x, y), 4);
  // The mask is set where the picture is transparent.
  for (int y = height - 1; y >= 0; --y) {
    std::vector<BYTE> row(size_t(maskRow), 0);
    for (int x = 0; x < width; ++x)
      if ((argb(x, y) >> 24) == 0)
        row[size_t(x / 8)] |= BYTE(0x80 >> (x % 8));
    bytes.insert(bytes.end(), row.begin(), row.end());
  }
  return bytes;
}
