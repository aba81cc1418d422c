/*
 * Checks the application profile calls, which keep sections and values in the registry under a key
 * set by SetProfileRegistryKey. SetUp chooses that key before each test, and the tests write
 * through the profile calls, then read back through them or straight from the registry. Text and
 * numbers are separate kinds of value here and are not converted into each other.
 */
#include "TemporaryRegistry.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ProfileTest : public ::testing::Test {
protected:
  void SetUp() override { SetProfileRegistryKey("Quorvane", "ProfileTest"); }

  std::string Read(const char* section, const char* key, const char* defaultText = "none", DWORD size = 64)
  {
    // The guard byte behind size shows whether the call wrote too far. The returned length
    // excludes the zero, so resize leaves just the text.
    std::string buffer(size + 1, '#');
    DWORD length = GetProfileString(section, key, defaultText, buffer.data(), size);
    EXPECT_EQ(buffer[size], '#') << "wrote past the buffer";
    buffer.resize(length);
    return buffer;
  }

  TemporaryRegistry mRegistry;
};

TEST_F(ProfileTest, ValuesLiveUnderTheApplicationsKey)
{
  EXPECT_EQ(Read("Text", "Font"), "none");
  EXPECT_EQ(GetProfileInt("Text", "Size", 12), 12u);
  ASSERT_TRUE(WriteProfileString("Text", "Font", "Arial"));
  ASSERT_TRUE(WriteProfileInt("Text", "Size", -1));
  EXPECT_EQ(Read("text", "font"), "Arial");
  EXPECT_EQ(GetProfileInt("Text", "Size", 12), 4294967295u);

  HKEY key = nullptr;
  // Opens the key directly to prove the path: company, application, then section. The -1 must be
  // stored as a REG_DWORD with all bits set.
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Quorvane\\ProfileTest\\Text", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  DWORD type = 0;
  DWORD number = 0;
  DWORD size = sizeof number;
  ASSERT_EQ(RegQueryValueEx(key, "Size", nullptr, &type, reinterpret_cast<BYTE*>(&number), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, DWORD(REG_DWORD));
  EXPECT_EQ(number, 0xFFFFFFFFu);
  RegCloseKey(key);
}

TEST_F(ProfileTest, AValueOfTheOtherKindReadsAsTheDefault)
{
  ASSERT_TRUE(WriteProfileString("Open", "File Type", "3"));
  ASSERT_TRUE(WriteProfileInt("Open", "Graph Type", 2));
  // The text "3" is not parsed as a number, so the default of 1 comes back.
  EXPECT_EQ(GetProfileInt("Open", "File Type", 1), 1u);
  EXPECT_EQ(Read("Open", "Graph Type"), "none");
}

TEST_F(ProfileTest, TextsAreCutToTheBufferAndNullRemoves)
{
  std::string longText(1500, 'x');
  ASSERT_TRUE(WriteProfileString("Text", "Long", longText.c_str()));
  EXPECT_EQ(Read("Text", "Long", "", 1024), std::string(1023, 'x'));
  EXPECT_EQ(Read("Text", "Long", "", 2048), longText);
  ASSERT_TRUE(WriteProfileString("Text", "Long", nullptr));
  EXPECT_EQ(Read("Text", "Long"), "none");
  // Removing a value that does not exist counts as success.
  EXPECT_TRUE(WriteProfileString("Text", "Never written", nullptr));
}

TEST_F(ProfileTest, SectionsThatAreNotOneKeyNameAreRefused)
{
  // A backslash separates registry keys, so this section would name two levels.
  EXPECT_FALSE(WriteProfileInt("A\\B", "x", 1));
  EXPECT_FALSE(WriteProfileInt("", "x", 1));
  EXPECT_FALSE(WriteProfileString("A", nullptr, "x"));
  EXPECT_EQ(GetProfileInt("A\\B", "x", 7), 7u);
}

TEST_F(ProfileTest, ACompanylessKeyIsTheApplicationsOwn)
{
  // Without a company its level drops out of the path, which leaves Software\Alone.
  SetProfileRegistryKey(nullptr, "Alone");
  ASSERT_TRUE(WriteProfileInt("S", "k", 5));
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Alone\\S", 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
}

} // namespace
