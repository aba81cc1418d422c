/*
 * Exercises GDI calls by drawing into bitmaps held in memory and comparing the results with
 * expected values. DibFixture supplies a bitmap already selected into a DC, and Fill paints a
 * solid rectangle with a brush that lives only for that call. Pixels are read back either through
 * the DC, where y counts from the top, or through the bits pointer, where the row order follows
 * the sign of the height. The remaining tests query objects, measure text and check MulDiv's
 * rounding.
 */
#include "windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A DIB section selected into its own memory DC, as the picture code uses them.
struct DibFixture {
  // A positive height makes a bottom-up bitmap, a negative one a top-down bitmap. The tests count
  // on the bits starting as zero, so an untouched pixel reads as 0.
  DibFixture(int width, int height, WORD bitCount = 32)
  {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bitCount;
    bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    dc = CreateCompatibleDC(nullptr);
    previous = SelectObject(dc, bitmap);
  }
  // The bitmap has to leave the DC before it is deleted, because DeleteObject refuses a bitmap
  // that is still selected.
  ~DibFixture()
  {
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  // Counts rows in memory order, not picture order, and steps by whole 32-bit pixels, so it suits
  // only 32-bit bitmaps and needs the bitmap's own width. Row(2, 4) starts 8 pixels, or 32 bytes,
  // into the bits.
  const uint32_t* Row(int memoryRow, int width) const { return static_cast<const uint32_t*>(bits) + memoryRow * width; }

  void* bits = nullptr;
  HBITMAP bitmap;
  HDC dc;
  HGDIOBJ previous;
};

void Fill(HDC dc, RECT rect, COLORREF colour)
{
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

TEST(GdiDibSection, BottomUpRowsComeLastInMemory)
{
  DibFixture dib(4, 3);
  ASSERT_NE(dib.bitmap, nullptr);
  Fill(dib.dc, RECT{0, 0, 4, 1}, RGB(255, 0, 0));
  // The top picture row is the last memory row; pixels are B, G, R, X bytes.
  EXPECT_EQ(dib.Row(2, 4)[0] & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(dib.Row(0, 4)[0] & 0xFFFFFF, 0u);
  EXPECT_EQ(GetPixel(dib.dc, 3, 0), RGB(255, 0, 0));
}

TEST(GdiDibSection, TopDownRowsComeFirstInMemory)
{
  DibFixture dib(4, -3);
  Fill(dib.dc, RECT{0, 0, 4, 1}, RGB(0, 0, 255));
  // A COLORREF keeps red in its low byte, but the pixel keeps blue there: RGB(0, 0, 255) is
  // 0xFF0000 as a COLORREF and 0x0000FF in memory.
  EXPECT_EQ(dib.Row(0, 4)[0] & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(dib.Row(2, 4)[0] & 0xFFFFFF, 0u);
}

TEST(GdiDibSection, FillLeavesTheRightAndBottomEdges)
{
  // Two pixels larger than the filled square each way, so row and column 10 exist and can show
  // that the fill stopped at 9.
  DibFixture dib(12, -12);
  Fill(dib.dc, RECT{0, 0, 10, 10}, RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(dib.dc, 9, 9), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(dib.dc, 10, 9), 0u);
  EXPECT_EQ(GetPixel(dib.dc, 9, 10), 0u);
}

TEST(GdiDibSection, HeaderSizesAndMasksOfSixteenBits)
{
  // With BI_BITFIELDS the three colour masks follow the header directly, so the size of 52 is 40
  // header bytes plus three masks of 4.
  struct {
    BITMAPINFOHEADER header;
    DWORD masks[3];
  } info{};
  info.header = BITMAPINFOHEADER{52, 8, -2, 1, 16, BI_BITFIELDS, 0, 0, 0, 0, 0};
  info.masks[0] = 0xF800;
  info.masks[1] = 0x07E0;
  info.masks[2] = 0x001F;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bitmap, nullptr);
  DIBSECTION section{};
  ASSERT_EQ(GetObject(bitmap, sizeof(section), &section), int(sizeof(section)));
  EXPECT_EQ(section.dsBm.bmWidthBytes, 16);
  EXPECT_EQ(section.dsBmih.biHeight, -2);
  EXPECT_EQ(section.dsBitfields[0], 0xF800u);
  EXPECT_EQ(section.dsBm.bmBits, bits);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  Fill(dc, RECT{0, 0, 1, 1}, RGB(255, 0, 0));
  EXPECT_EQ(static_cast<uint16_t*>(bits)[0], 0xF800);
  SelectObject(dc, previous);
  DeleteDC(dc);
  EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(GdiDibSection, RefusesWhatCannotBeMade)
{
  BITMAPINFO info{};
  // At 4 bytes a pixel this would take 40,000,000,000 bytes, more than a 32-bit size can hold. The
  // cases after it are a zero width and a bit count no DIB has.
  info.bmiHeader = BITMAPINFOHEADER{40, 100000, 100000, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
  info.bmiHeader = BITMAPINFOHEADER{40, 0, 10, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
  info.bmiHeader = BITMAPINFOHEADER{40, 10, 10, 1, 7, BI_RGB, 0, 0, 0, 0, 0};
  EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
}

TEST(GdiBitmap, OneDcAtATimeAndNoDeleteWhileSelected)
{
  DibFixture dib(2, 2);
  HDC other = CreateCompatibleDC(nullptr);
  // The fixture's DC already holds the bitmap, and a bitmap can be in only one memory DC at a
  // time.
  EXPECT_EQ(SelectObject(other, dib.bitmap), nullptr);
  EXPECT_FALSE(DeleteObject(dib.bitmap));
  DeleteDC(other);
}

TEST(GdiBitmap, FormatQueryAndCopyOfBits)
{
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 3, 2);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  Fill(dc, RECT{0, 0, 3, 1}, RGB(10, 20, 30));
  SelectObject(dc, previous);

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  // With a bit count of 0 and no buffer, GetDIBits only describes the bitmap in the header. The
  // image size is 3 pixels * 4 bytes * 2 rows = 24.
  ASSERT_NE(GetDIBits(screen, bitmap, 0, 0, nullptr, &info, DIB_RGB_COLORS), 0);
  EXPECT_EQ(info.bmiHeader.biBitCount, 32);
  EXPECT_EQ(info.bmiHeader.biWidth, 3);
  EXPECT_EQ(info.bmiHeader.biHeight, 2);
  EXPECT_EQ(info.bmiHeader.biSizeImage, 24u);

  // Copied into 24 bits, bottom-up: rows padded to 12 bytes, the top row last.
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  // Three pixels of 3 bytes make 9, padded to 12, so two rows need 24 bytes. The 0xEE filling
  // shows up wherever the call writes nothing.
  std::vector<uint8_t> bits(24, 0xEE);
  EXPECT_EQ(GetDIBits(screen, bitmap, 0, 2, bits.data(), &info, DIB_RGB_COLORS), 2);
  EXPECT_EQ(bits[12], 30);
  EXPECT_EQ(bits[13], 20);
  EXPECT_EQ(bits[14], 10);
  EXPECT_EQ(bits[0], 0);
  BITMAP object{};
  EXPECT_EQ(GetObject(bitmap, sizeof(object), &object), int(sizeof(object)));
  EXPECT_EQ(object.bmBitsPixel, 32);
  EXPECT_EQ(object.bmBits, nullptr);
  DeleteDC(dc);
  DeleteObject(bitmap);
  ReleaseDC(nullptr, screen);
}

TEST(GdiBlit, CopiesBetweenBottomUpAndTopDown)
{
  DibFixture source(4, 4), target(6, -6);
  Fill(source.dc, RECT{1, 1, 2, 2}, RGB(9, 8, 7));
  // Source pixel (1, 1) lands at (2 + 1, 3 + 1) = (3, 4). The block would reach down to y 6, one
  // row below the target, and is clipped there.
  ASSERT_TRUE(BitBlt(target.dc, 2, 3, 4, 4, source.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(target.dc, 3, 4), RGB(9, 8, 7));
  EXPECT_EQ(GetPixel(target.dc, 2, 3), 0u);
  ASSERT_TRUE(StretchBlt(target.dc, 0, 0, 6, 6, source.dc, 1, 1, 1, 1, SRCCOPY));
  EXPECT_EQ(GetPixel(target.dc, 5, 5), RGB(9, 8, 7));
  EXPECT_FALSE(BitBlt(target.dc, 0, 0, 1, 1, source.dc, 0, 0, 0x00990066));
}

TEST(GdiLines, EndPointIsNotDrawnAndPolygonsFill)
{
  DibFixture dib(10, -10);
  SelectObject(dib.dc, GetStockObject(WHITE_PEN));
  MoveToEx(dib.dc, 0, 0, nullptr);
  LineTo(dib.dc, 5, 0);
  EXPECT_EQ(GetPixel(dib.dc, 4, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dib.dc, 5, 0), 0u);
  POINT triangle[] = {{1, 2}, {8, 2}, {1, 9}};
  SelectObject(dib.dc, GetStockObject(WHITE_BRUSH));
  EXPECT_TRUE(Polygon(dib.dc, triangle, 3));
  // The slanted edge runs where x + y = 10, so (2, 4) with sum 6 is inside and (8, 8) with sum 16
  // is outside.
  EXPECT_EQ(GetPixel(dib.dc, 2, 4), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dib.dc, 8, 8), 0u);
  SelectObject(dib.dc, GetStockObject(BLACK_PEN));
}

TEST(GdiObjects, StockObjectsAndLogicalRecords)
{
  LOGBRUSH brush{};
  EXPECT_EQ(GetObject(GetStockObject(BLACK_BRUSH), sizeof(brush), &brush), int(sizeof(brush)));
  EXPECT_EQ(brush.lbColor, 0u);
  // Deleting a stock object reports success but leaves it alive, as the type query after it shows.
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(GetObjectType(GetStockObject(BLACK_BRUSH)), DWORD(OBJ_BRUSH));
  HFONT font = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  LOGFONT logFont{};
  EXPECT_EQ(GetObject(font, sizeof(logFont), &logFont), int(sizeof(logFont)));
  EXPECT_EQ(logFont.lfHeight, -12);
  EXPECT_STREQ(logFont.lfFaceName, "Arial");
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_EQ(GetObjectType(font), 0u);
  HDC desktop = GetDC(GetDesktopWindow());
  EXPECT_EQ(GetTextCharset(desktop), ANSI_CHARSET);
  ReleaseDC(GetDesktopWindow(), desktop);
}

TEST(GdiText, DrawsInTheTextColour)
{
  QzEnsureApplication();
  DibFixture dib(60, 20);
  SetBkMode(dib.dc, TRANSPARENT);
  SetTextColor(dib.dc, RGB(255, 255, 255));
  ASSERT_TRUE(TextOut(dib.dc, 0, 0, "MMMM", 4));
  int lit = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x)
      lit += GetPixel(dib.dc, x, y) != 0;
  // Glyph shapes depend on the font found, so the test asks only for more than 20 of the 1200
  // pixels.
  EXPECT_GT(lit, 20);
  RECT rect{0, 0, 0, 0};
  EXPECT_GT(DrawText(dib.dc, "MMMM", -1, &rect, DT_CALCRECT | DT_SINGLELINE), 0);
  EXPECT_GT(rect.right, 10);
}

TEST(GdiMulDiv, RoundsHalfAwayFromZero)
{
  // 42 / 4 = 10.5 becomes 11, and the negative case mirrors it. 65 / 8 = 8.125 goes down to 8, and
  // a zero divisor gives -1.
  EXPECT_EQ(MulDiv(7, 6, 4), 11);
  EXPECT_EQ(MulDiv(-7, 6, 4), -11);
  EXPECT_EQ(MulDiv(73, 6, 4), 110);
  EXPECT_EQ(MulDiv(5, 13, 8), 8);
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

}  // namespace
