/*
 * Checks the small shared helpers: timecode text, rounding, the string ring, string functions that
 * accept null, and the registration of the application id. The ring and the registered id are
 * static state, so a result can depend on earlier calls; the ring test first brings the ring to a
 * known position before it checks addresses.
 */
#include "StApplicationId.h"
#include "UMathUtils.h"
#include "UStringBuffer.h"
#include "UStringUtils.h"
#include "UTimecodeUtils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(UTimecodeUtils, FormatsSecondsAtThirtyFramesPerSecond)
{
  // Frames are truncated, not rounded: 0.999 * 30 = 29.97 gives frame 29. Negative times become
  // zero, and 100 hours is held at the largest text that fits two digits.
  const struct {
    double seconds;
    const char* expected;
  } cases[] = {
      {3725.5, "01:02:05.15"}, {0.0, "00:00:00.00"}, {59.999, "00:00:59.29"},
      {-1.0, "00:00:00.00"},   {360000.0, "99:59:59.29"},
  };
  for (const auto& c : cases) {
    // Exactly eleven characters and the terminator.
    char out[12];
    UTimecodeUtils::Format(c.seconds, out);
    EXPECT_STREQ(out, c.expected) << c.seconds;
  }
  char out[16];
  // The flag selects the mark before the frames: a comma for false, a full stop for true.
  UTimecodeUtils::FormatTimecode(1, 2, 3, 4, false, out);
  EXPECT_STREQ(out, "01:02:03,04");
  UTimecodeUtils::FormatTimecode(10, 20, 30, 29, true, out);
  EXPECT_STREQ(out, "10:20:30.29");
}

TEST(UMathUtils, RoundsHalfUpThenTruncatesTowardZero)
{
  // The value is raised by 0.5 and then cut toward zero: -1.5 becomes -1.0 and gives -1, while
  // -0.7 becomes -0.2 and gives 0.
  const struct {
    double x;
    long expected;
  } cases[] = {{2.5, 3}, {2.4, 2}, {-0.7, 0}, {-1.5, -1}, {0.0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(UMathUtils::Round(c.x), c.expected) << c.x;
    EXPECT_EQ(UMathUtils::Round64(c.x), c.expected) << c.x;
  }
  // Only the 64-bit version is asked here, as long has 32 bits on Windows.
  EXPECT_EQ(UMathUtils::Round64(1e12 + 0.5), 1000000000001LL);
}

TEST(UStringBuffer, RingHandsOutDistinctStringsAndWraps)
{
  char* a = UStringBuffer::Text("first");
  char* b = UStringBuffer::Text("second");
  EXPECT_NE(a, b);
  EXPECT_STREQ(a, "first");
  EXPECT_STREQ(b, "second");
  EXPECT_STREQ(UStringBuffer::Text(-42), "-42");
  EXPECT_EQ(UStringBuffer::Reserve(1024), UStringBuffer::sBuffer);
  // After Reserve(1024) the ring stands at its end: 1000 more bytes start over, and a
  // request ending exactly at the end starts over too.
  EXPECT_EQ(UStringBuffer::Reserve(1000), UStringBuffer::sBuffer);
  // The position is 1000, and 1000 + 24 reaches the end exactly.
  EXPECT_EQ(UStringBuffer::Reserve(24), UStringBuffer::sBuffer);
}

TEST(UStringBuffer, LongTextsAreNeverCut)
{
  std::string path(5000, 'p');
  char* copy = UStringBuffer::Text(path.c_str());
  EXPECT_EQ(std::strlen(copy), 5000u);
  char* small = UStringBuffer::Text("after");
  EXPECT_STREQ(small, "after");
  // Compared after another request, so the long text must not share space that the next string
  // overwrites.
  EXPECT_EQ(std::string(copy), path);
}

TEST(UStringBuffer, ConvertsBetweenUtf8AndUtf16)
{
  const char* text = "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xA5";
  WCHAR* wide = UStringBuffer::ToWide(text);
  // Byte strings can leave the ring at an odd position, but a WCHAR needs an even address.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(wide) % 2, 0u);
  EXPECT_EQ(wide[3], u'\u00E9');
  EXPECT_EQ(wide[5], u'\u20AC');
  // The four-byte character becomes a surrogate pair in places 7 and 8, which puts the terminator
  // at 9.
  EXPECT_EQ(wide[7], 0xD83C);
  EXPECT_EQ(wide[9], 0);
  EXPECT_STREQ(UStringBuffer::ToMultiByte(wide), text);
}

TEST(UStringUtils, NullsInsertionRemovalAndPascalStrings)
{
  // A null on either side gives -1, so with null the sign tells only that the strings differ, not
  // their order.
  EXPECT_EQ(UStringUtils::strcmp(nullptr, "a"), -1);
  EXPECT_EQ(UStringUtils::strcmp("a", nullptr), -1);
  EXPECT_EQ(UStringUtils::strcmp("a", "a"), 0);
  EXPECT_EQ(UStringUtils::strncmp("abc", "abd", 2), 0);

  char text[16] = "a-b-c";
  UStringUtils::RemoveChar(text, '-');
  EXPECT_STREQ(text, "abc");
  UStringUtils::InsertAt(text, 1, 'X');
  EXPECT_STREQ(text, "aXbc");
  // An index equal to the length appends. The caller must provide the room, as no buffer size is
  // passed.
  UStringUtils::InsertAt(text, 4, 'Z');
  EXPECT_STREQ(text, "aXbcZ");

  unsigned char pascal[256];
  UStringUtils::CtoPascal(pascal, "hello");
  EXPECT_EQ(pascal[0], 5);
  EXPECT_EQ(std::memcmp(pascal + 1, "hello", 5), 0);
  std::string longText(300, 'x');
  // The length has one byte, so longer text is cut to 255 characters, which with the length fill
  // the 256 bytes.
  UStringUtils::CtoPascal(pascal, longText.c_str());
  EXPECT_EQ(pascal[0], 255);
}

TEST(StApplicationId, FirstInstanceIsRegisteredUntilItGoes)
{
  {
    StApplicationId first;
    StApplicationId second;
    first.SetId(7);
    // Creating a second instance must not replace the registered first one.
    EXPECT_EQ(StApplicationId::sId, &first);
    EXPECT_EQ(StApplicationId::sId->GetId(), 7u);
  }
  EXPECT_EQ(StApplicationId::sId, nullptr);
}
