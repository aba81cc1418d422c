#include "CDcBitmap.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// A 2 x 2 section of the given depth and row order, its top row red and its bottom row blue.
HBITMAP TwoRowSection(int bitCount, bool bottomUp)
{
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 2;
  info.bmiHeader.biHeight = bottomUp ? 2 : -2;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = WORD(bitCount);
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!section || !bits)
    return nullptr;
  const int bytes = bitCount / 8, stride = (2 * bytes + 3) & ~3;
  for (int row = 0; row < 2; ++row) {
    const bool top = (row == 0) != bottomUp;
    for (int x = 0; x < 2; ++x) {
      uint8_t* pixel = static_cast<uint8_t*>(bits) + row * stride + x * bytes;
      pixel[0] = top ? 0 : 255;
      pixel[1] = 0;
      pixel[2] = top ? 255 : 0;
    }
  }
  return section;
}

// Each source, whether its rows are copied straight or blitted, lands the right way up in
// a copy of either row order.
TEST(CDcBitmapTest, CopiesKeepTheTopRowOnTopWhateverTheRowOrders)
{
  for (int bitCount : {32, 24})
    for (bool sourceBottomUp : {false, true})
      for (bool copyBottomUp : {false, true}) {
        SCOPED_TRACE(std::to_string(bitCount) + (sourceBottomUp ? " bottom-up" : " top-down") + " into " +
                     (copyBottomUp ? "bottom-up" : "top-down"));
        HBITMAP source = TwoRowSection(bitCount, sourceBottomUp);
        ASSERT_NE(nullptr, source);
        CDcBitmap copy;
        copy.CopyBitmap(source, 2, copyBottomUp ? 2 : -2);
        const unsigned char* pixels = copy.GetBuffer();
        ASSERT_NE(nullptr, pixels);
        const unsigned char* top = pixels + (copyBottomUp ? 8 : 0);
        const unsigned char* bottom = pixels + (copyBottomUp ? 0 : 8);
        EXPECT_EQ(255, top[2]);
        EXPECT_EQ(0, top[0]);
        EXPECT_EQ(255, bottom[4]);
        EXPECT_EQ(0, bottom[6]);
        DeleteObject(source);
      }
}

} // namespace
