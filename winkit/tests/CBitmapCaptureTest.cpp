/*
 * Builds a 2 by 2 RGB frame by hand, has MakeBitmap turn it into a 32-bit bitmap, and reads the
 * pixels back through a memory device context to show that neither channels nor rows get swapped.
 */
#include "CBitmapCapture.h"

#include "UColorSpace.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(BitmapCapture, AnRgbFrameKeepsItsColoursInTheBitmap)
{
  const COLORREF colours[2][2] = {{RGB(255, 0, 0), RGB(0, 255, 0)}, {RGB(0, 0, 255), RGB(10, 120, 230)}};
  // Two pixels take 6 bytes and the padding makes the row 8, so row 1 starts at offset 8.
  const size_t rowSize = size_t(UColorSpace::GetLineSize(colorRgb24, 2));
  // Rows padded to four bytes, pixels stored blue first.
  std::vector<unsigned char> frame(rowSize * 2, 0);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) {
      unsigned char* pixel = frame.data() + size_t(y) * rowSize + size_t(x) * 3;
      pixel[0] = GetBValue(colours[y][x]);
      pixel[1] = GetGValue(colours[y][x]);
      pixel[2] = GetRValue(colours[y][x]);
    }
  }
  CBitmapCapture capture;
  std::unique_ptr<CBitmap> bitmap(capture.MakeBitmap(frame.data(), colorRgb24, 2, 2));
  ASSERT_NE(bitmap, nullptr);
  BITMAP info{};
  ASSERT_TRUE(bitmap->GetBitmap(&info));
  EXPECT_EQ(2, info.bmWidth);
  EXPECT_EQ(2, info.bmHeight);
  EXPECT_EQ(32, info.bmBitsPixel);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CBitmap* previous = dc.SelectObject(bitmap.get());
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x)
      EXPECT_EQ(colours[y][x], dc.GetPixel(x, y)) << x << "," << y;
  // The bitmap has to leave the device context before either is destroyed.
  dc.SelectObject(previous);
}

}  // namespace
