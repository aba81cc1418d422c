/*
 * Checks icons by taking their bitmaps apart and by drawing one into a 40 by 40 bitmap, whose
 * pixels are then read directly from memory. It also covers the refusals for null handles, system
 * cursors and unset sizes.
 */
#include "windows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Icon, InfoGivesTheCentreAndBitmapsTheCallerDeletes)
{
  HICON icon = LoadIcon(nullptr, IDI_APPLICATION);
  ASSERT_NE(icon, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  EXPECT_TRUE(info.fIcon);
  EXPECT_EQ(info.xHotspot, 16u);
  EXPECT_EQ(info.yHotspot, 16u);
  BITMAP mask{}, colour{};
  ASSERT_EQ(GetObject(info.hbmMask, sizeof mask, &mask), int(sizeof mask));
  ASSERT_EQ(GetObject(info.hbmColor, sizeof colour, &colour), int(sizeof colour));
  EXPECT_EQ(mask.bmBitsPixel, 1);
  EXPECT_EQ(colour.bmBitsPixel, 32);
  EXPECT_EQ(colour.bmWidth, 32);
  // Filled with 0xAA so that a zero byte afterwards proves the mask was really copied; in an
  // icon's mask a 0 bit means the picture is drawn there.
  std::vector<uint8_t> maskBits(size_t(mask.bmWidthBytes) * mask.bmHeight, 0xAA);
  ASSERT_EQ(GetBitmapBits(info.hbmMask, LONG(maskBits.size()), maskBits.data()), LONG(maskBits.size()));
  EXPECT_EQ(maskBits[0], 0) << "an opaque picture masks nothing";
  EXPECT_TRUE(DeleteObject(info.hbmMask));
  EXPECT_TRUE(DeleteObject(info.hbmColor));

  EXPECT_FALSE(GetIconInfo(static_cast<HICON>(nullptr), &info));
  EXPECT_FALSE(GetIconInfo(GetCursor(), &info)) << "a system shape has no picture here";
}

TEST(Icon, DrawnWithItsTopLeftCornerAtThePoint)
{
  BITMAPINFO header{};
  header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  header.bmiHeader.biWidth = 40;
  header.bmiHeader.biHeight = -40;
  header.bmiHeader.biPlanes = 1;
  header.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &header, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  ASSERT_TRUE(DrawIcon(dc, 4, 6, LoadIcon(nullptr, IDI_APPLICATION)));
  auto pixel = [&](int x, int y) { return static_cast<const uint32_t*>(bits)[y * 40 + x] & 0xFFFFFF; };
  EXPECT_EQ(pixel(4, 6), 0x0078D7u);
  // The icon is 32 pixels square, so drawn from (4, 6) its last pixel is (4 + 31, 6 + 31) = (35,
  // 37).
  EXPECT_EQ(pixel(35, 37), 0x0078D7u);
  EXPECT_EQ(pixel(3, 6), 0u);
  EXPECT_EQ(pixel(4, 5), 0u);
  EXPECT_FALSE(DrawIcon(nullptr, 0, 0, LoadIcon(nullptr, IDI_APPLICATION)));
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

TEST(Icon, CursorInfoWantsItsSize)
{
  CURSORINFO info{};
  // The caller must set cbSize before the call; here it is still 0, so the structure is refused.
  EXPECT_FALSE(GetCursorInfo(&info));
  EXPECT_FALSE(GetCursorInfo(nullptr));
}

} // namespace
