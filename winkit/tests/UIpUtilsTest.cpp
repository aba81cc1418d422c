/*
 * Checks that dotted text and a 32-bit address convert both ways, with the first part in the
 * highest byte.
 */
#include "UIpUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(UIpUtilsTest, ParsesEachPartIntoOneByte)
{
  // Each part keeps its low byte: 256 gives 00, 257 gives 01 and -1 gives FF; missing or
  // non-numeric parts give 0, and a fifth is ignored.
  struct Case {
    const char* text;
    unsigned long address;
  } cases[] = {
    {"192.168.1.20", 0xC0A80114}, {"10.1", 0x0A010000}, {"", 0},           {"256.257.-1.7", 0x0001FF07},
    {"1.2.3.4.5", 0x01020304},    {"a.b.c.d", 0},       {"255.255.255.255", 0xFFFFFFFF},
    {"99999999999999999999.1", 0xFF010000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UIpUtils::ParseIpAddress(c.text), c.address) << c.text;
  EXPECT_EQ(UIpUtils::ParseIpAddress(nullptr), 0u);
}

TEST(UIpUtilsTest, FormatsTheFourBytesMostSignificantFirst)
{
  EXPECT_EQ(UIpUtils::FormatIpAddress(0xC0A80114), "192.168.1.20");
  EXPECT_EQ(UIpUtils::FormatIpAddress(UIpUtils::ParseIpAddress("10.0.0.1")), "10.0.0.1");
  EXPECT_EQ(UIpUtils::FormatIpAddress(0xFFFFFFFF), "255.255.255.255");
}

} // namespace
