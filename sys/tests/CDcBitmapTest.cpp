/*
 * Checks how a frame takes over the pixels of a DIB section, either by copying or by sharing its
 * memory. Each source has a red top row and a blue bottom row, so a copy that is upside down shows
 * swapped colours. The sharing test compares pointers and handles instead, then confirms that the
 * section outlives the frame's use of it.
 */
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
  // A negative height asks for top-down rows.
  info.bmiHeader.biHeight = bottomUp ? 2 : -2;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = WORD(bitCount);
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!section || !bits)
    return nullptr;
  // Rows are padded to a multiple of 4 bytes: two 24-bit pixels take 6 bytes and are rounded up to
  // 8, while two 32-bit pixels fill 8 exactly.
  const int bytes = bitCount / 8, stride = (2 * bytes + 3) & ~3;
  for (int row = 0; row < 2; ++row) {
    // The first row in memory is the top one only in a top-down section; in a bottom-up one it is
    // the second.
    const bool top = (row == 0) != bottomUp;
    for (int x = 0; x < 2; ++x) {
      uint8_t* pixel = static_cast<uint8_t*>(bits) + row * stride + x * bytes;
      // The bytes of a pixel run blue, green, red.
      pixel[0] = top ? 0 : 255;
      pixel[1] = 0;
      pixel[2] = top ? 255 : 0;
    }
  }
  return section;
}

// Each source lands the right way up in a copy of either row order.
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
        // A row of the copy is 2 pixels of 4 bytes, so the second row in memory starts at byte 8.
        // In a bottom-up copy that is the top row.
        const unsigned char* top = pixels + (copyBottomUp ? 8 : 0);
        const unsigned char* bottom = pixels + (copyBottomUp ? 0 : 8);
        EXPECT_EQ(255, top[2]);
        EXPECT_EQ(0, top[0]);
        // Bytes 4 and 6 are the blue and red of the second pixel, so the right column is checked
        // too.
        EXPECT_EQ(255, bottom[4]);
        EXPECT_EQ(0, bottom[6]);
        DeleteObject(source);
      }
}

// Makes ShareSection public so that the test can call it directly.
class CSharingBitmap : public CDcBitmap {
public:
  using CDcBitmap::ShareSection;
};

// Only a section that already is the frame asked for is shared; any other is left alone,
// and letting go of a shared one leaves it to its owner.
TEST(CDcBitmapTest, SharesOnlyASectionThatIsTheFrameAsked)
{
  const struct {
    const char* what;
    int bitCount;
    bool bottomUp;
    int width, height;
    bool shared;
  } cases[] = {
      {"32-bit bottom-up", 32, true, 2, 2, true},         {"32-bit top-down asked top-down", 32, false, 2, -2, true},
      {"32-bit top-down asked bottom-up", 32, false, 2, 2, false}, {"24-bit", 24, true, 2, 2, false},
      {"other width", 32, true, 3, 2, false},             {"other height", 32, true, 2, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HBITMAP section = TwoRowSection(c.bitCount, c.bottomUp);
    ASSERT_NE(nullptr, section);
    DIBSECTION object{};
    ASSERT_EQ(int(sizeof(object)), GetObject(section, sizeof(object), &object));
    CSharingBitmap frame;
    EXPECT_EQ(c.shared, frame.ShareSection(section, c.width, c.height));
    // Sharing hands back the section's own bits; a refusal leaves the frame with no buffer and no
    // bitmap.
    EXPECT_EQ(c.shared ? object.dsBm.bmBits : nullptr, frame.GetBuffer());
    EXPECT_EQ(c.shared ? section : nullptr, frame.GetBitmap());
    if (c.shared) {
      HBITMAP other = TwoRowSection(32, true);
      EXPECT_FALSE(frame.ShareSection(other, 2, 2)) << "while a frame exists";
      DeleteObject(other);
    }
    frame.ResetBuffer();
    EXPECT_EQ(nullptr, frame.GetBuffer());
    // GetObject would return 0 for a deleted handle, so the full size shows that the frame only
    // let go. The test still has to delete the section.
    EXPECT_EQ(int(sizeof(object)), GetObject(section, sizeof(object), &object)) << "still the owner's";
    DeleteObject(section);
  }
}

} // namespace
