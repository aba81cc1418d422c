/*
 * Checks that identifiers survive conversion to narrow and wide text and back, that malformed text
 * is refused by each parser, and that the result code macros compute the platform's values. The
 * conversions are pure functions on caller buffers, so the tests need neither CoInitialize nor a
 * registry.
 */
#include "objbase.h"

#include <gtest/gtest.h>

namespace {

DEFINE_GUID(kSample, 0x817983C2, 0x9CD0, 0x4BAE, 0x88, 0x84, 0x48, 0x99, 0x1F, 0x78, 0xC3, 0xAA);

// Widens byte by byte, which is right for ASCII text only.
std::u16string Wide(const char* text)
{
  std::u16string wide;
  for (; *text; ++text)
    wide += char16_t(*text);
  return wide;
}

TEST(GuidTest, TextFormRoundTrips)
{
  char text[GUID_STRING_LENGTH];
  QzGuidToString(kSample, text);
  EXPECT_STREQ("{817983C2-9CD0-4BAE-8884-48991F78C3AA}", text);
  OLECHAR wide[GUID_STRING_LENGTH];
  // The returned count includes the terminator: 32 digits, 4 hyphens and 2 braces make 38
  // characters, so 39 in all. A buffer one shorter gives 0 instead of cut text.
  ASSERT_EQ(GUID_STRING_LENGTH, StringFromGUID2(kSample, wide, GUID_STRING_LENGTH));
  EXPECT_EQ(Wide(text), std::u16string(wide));
  EXPECT_EQ(0, StringFromGUID2(kSample, wide, GUID_STRING_LENGTH - 1));

  CLSID parsed = GUID_NULL;
  EXPECT_EQ(NOERROR, CLSIDFromString(wide, &parsed));
  EXPECT_TRUE(IsEqualGUID(kSample, parsed));
  GUID lower = GUID_NULL;
  EXPECT_TRUE(QzGuidFromString("{817983c2-9cd0-4bae-8884-48991f78c3aa}", &lower));
  EXPECT_EQ(kSample, lower);
  EXPECT_FALSE(lower != kSample);
}

TEST(GuidTest, MalformedTextIsRefused)
{
  // Apart from the empty string, each entry breaks the valid form in one way: braces, digit count,
  // separator, a non-hexadecimal digit or trailing text.
  const char* bad[] = {
      "",
      "817983C2-9CD0-4BAE-8884-48991F78C3AA",
      "{817983C2-9CD0-4BAE-8884-48991F78C3A}",
      "{817983C2-9CD0-4BAE-8884-48991F78C3AAA}",
      "{817983C2-9CD0-4BAE-8884-48991F78C3AA",
      "{817983C2+9CD0-4BAE-8884-48991F78C3AA}",
      "{817983G2-9CD0-4BAE-8884-48991F78C3AA}",
      "{817983C2-9CD0-4BAE-8884-48991F78C3AA}x",
  };
  for (const char* text : bad) {
    GUID guid = kSample;
    EXPECT_FALSE(QzGuidFromString(text, &guid)) << text;
    // Both wide parsers refuse the same text, but each with its own code, so callers cannot test
    // for one value.
    EXPECT_EQ(CO_E_CLASSSTRING, CLSIDFromString(Wide(text).c_str(), &guid)) << text;
    EXPECT_EQ(E_INVALIDARG, IIDFromString(Wide(text).c_str(), &guid)) << text;
  }
}

TEST(GuidTest, ResultMacrosKeepThePlatformValues)
{
  EXPECT_TRUE(SUCCEEDED(S_FALSE));
  EXPECT_TRUE(FAILED(E_FAIL));
  // A Win32 code goes into the low 16 bits under 0x80070000: 14 gives 0x8007000E, and 126 gives
  // 0x8007007E.
  EXPECT_EQ(E_OUTOFMEMORY, HRESULT_FROM_WIN32(ERROR_OUTOFMEMORY));
  EXPECT_EQ(HRESULT(0x8007007E), HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND));
  EXPECT_EQ(FACILITY_ITF, HRESULT_FACILITY(REGDB_E_CLASSNOTREG));
  EXPECT_EQ(0x154, HRESULT_CODE(REGDB_E_CLASSNOTREG));
}

} // namespace
