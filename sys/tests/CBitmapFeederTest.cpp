/*
 * Checks the plain feeder's buffer and then the variant that keeps its frame in a DIB section.
 * Both make the buffer on the first GetBuffer and keep it until a reset; the tests pin down how
 * size, colour format and a stored buffer size play together around that moment.
 */
#include "CBitmapFeeder.h"
#include "CDcBitmapFeeder.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

TEST(CBitmapFeeder, DepthFollowsTheColourFormat)
{
  const struct {
    EColorFormat colour;
    // The 8-bit and YUV formats are expected to report 32 as well, not their own bits per pixel.
    unsigned short depth;
  } cases[] = {{colorRgb555, 16}, {colorRgb565, 16}, {colorRgb24, 24}, {colorRgba32, 32}, {colorAbgr32, 32},
               {colorArgb32, 32}, {colorRgb32, 32},  {color8Bit, 32},  {colorYuy2, 32},   {colorYv12, 32}};
  CBitmapFeeder feeder;
  EXPECT_EQ(colorRgb32, feeder.GetColor());
  for (const auto& c : cases) {
    feeder.SetColor(c.colour);
    EXPECT_EQ(c.depth, feeder.GetColorDepth()) << c.colour;
  }
}

TEST(CBitmapFeeder, MakesItsBufferOnceAndKeepsItUntilReset)
{
  CBitmapFeeder feeder;
  feeder.SetColor(colorRgb24);
  feeder.SetBitmapWidth(33);
  feeder.SetBitmapHeight(10);
  // 33 pixels take 99 bytes, padded to 100, times 10 rows.
  EXPECT_EQ(1000u, feeder.GetBufferSize()) << "24-bit rows are padded to 4 bytes";
  unsigned char* buffer = feeder.GetBuffer();
  ASSERT_NE(nullptr, buffer);
  buffer[999] = 7;
  feeder.SetBitmapWidth(500);
  EXPECT_EQ(buffer, feeder.GetBuffer()) << "setters never touch an existing buffer";
  // A stored size replaces the computed one without touching the buffer.
  feeder.SetBufferSize(16);
  EXPECT_EQ(16u, feeder.GetBufferSize());
  feeder.ResetBuffer();
  // Zero clears the stored size, so the new width counts: 500 * 3 * 10 = 15000.
  feeder.SetBufferSize(0);
  EXPECT_EQ(15000u, feeder.GetBufferSize());
  ASSERT_NE(nullptr, feeder.GetBuffer());
  // The last byte of the new buffer must be zero, not left over from other use.
  EXPECT_EQ(0, feeder.GetBuffer()[14999]);
}

struct SectionCase {
  EColorFormat colour;
  bool topDown;
  WORD bitCount;
  DWORD compression;
  DWORD masks[3];
};

void PrintTo(const SectionCase& test, std::ostream* out)
{
  *out << "Format" << static_cast<int>(test.colour);
}

class CDcBitmapFeederTest : public testing::TestWithParam<SectionCase> {};

TEST_P(CDcBitmapFeederTest, KeepsTheFrameInADibSectionOfItsFormat)
{
  const SectionCase& c = GetParam();
  CDcBitmapFeeder feeder;
  feeder.SetColor(c.colour);
  feeder.SetBitmapWidth(320);
  feeder.SetBitmapHeight(240);
  feeder.SetNegativeHeight(c.topDown);
  // No bitmap exists until the buffer is first asked for.
  EXPECT_EQ(nullptr, feeder.GetBitmap());
  unsigned char* buffer = feeder.GetBuffer();
  ASSERT_NE(nullptr, buffer);
  EXPECT_EQ(buffer, feeder.GetBuffer());
  ASSERT_NE(nullptr, feeder.GetDc());
  DIBSECTION section{};
  // GetObject fills a whole DIBSECTION only for a section bitmap, so the returned size proves the
  // kind.
  ASSERT_EQ(int(sizeof(section)), GetObject(feeder.GetBitmap(), sizeof(section), &section));
  EXPECT_EQ(buffer, section.dsBm.bmBits);
  EXPECT_EQ(320, section.dsBmih.biWidth);
  // A negative height in the header marks rows stored from the top down.
  EXPECT_EQ(c.topDown ? -240 : 240, section.dsBmih.biHeight);
  EXPECT_EQ(c.bitCount, section.dsBmih.biBitCount);
  EXPECT_EQ(c.compression, section.dsBmih.biCompression);
  if (c.compression == BI_BITFIELDS) {
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(c.masks[i], section.dsBitfields[i]) << i;
  }
  // No padding term is needed: 320 pixels fill whole 4-byte units at 16, 24 and 32 bits.
  EXPECT_EQ(feeder.GetBufferSize(), 320u * 240u * c.bitCount / 8);
  // A bitmap can be selected into only one device context at a time, so it must be left free for
  // its users.
  EXPECT_NE(static_cast<HGDIOBJ>(feeder.GetBitmap()), GetCurrentObject(feeder.GetDc(), OBJ_BITMAP))
      << "the section is not selected into the memory device context";

  // Differs from every computed size here, so a stored value that survived the reset would be
  // noticed.
  feeder.SetBufferSize(77);
  feeder.ResetBuffer();
  EXPECT_EQ(nullptr, feeder.GetBitmap());
  EXPECT_EQ(nullptr, feeder.GetDc());
  EXPECT_EQ(320u * 240u * c.bitCount / 8, feeder.GetBufferSize()) << "a reset forgets a stored size";
}

// Only the 16-bit formats carry colour masks, which tell 5-6-5 from 5-5-5; the empty masks of the
// others are not compared.
INSTANTIATE_TEST_SUITE_P(
    Formats, CDcBitmapFeederTest,
    testing::Values(SectionCase{colorRgb565, false, 16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}},
                    SectionCase{colorRgb555, false, 16, BI_BITFIELDS, {0x7C00, 0x03E0, 0x001F}},
                    SectionCase{colorRgb24, true, 24, BI_RGB, {}}, SectionCase{colorRgb32, true, 32, BI_RGB, {}},
                    SectionCase{colorArgb32, false, 32, BI_RGB, {}}));

// Callers use GetBufferSize bytes of the buffer: a stored size past the section is refused.
TEST(CDcBitmapFeeder, RefusesAStoredSizeLargerThanTheSection)
{
  CDcBitmapFeeder feeder;
  feeder.SetBitmapWidth(16);
  feeder.SetBitmapHeight(16);
  // One byte more than the 1024 that 16 x 16 pixels of 4 bytes take.
  feeder.SetBufferSize(16 * 16 * 4 + 1);
  EXPECT_EQ(nullptr, feeder.GetBuffer());
  EXPECT_EQ(nullptr, feeder.GetBitmap());
  // With the stored size cleared, the zero width alone must make GetBuffer fail.
  feeder.SetBufferSize(0);
  feeder.SetBitmapWidth(0);
  EXPECT_EQ(nullptr, feeder.GetBuffer());
}

} // namespace
