/*
 * Checks the private profile calls on an ini file in a temporary folder, both through the reading
 * calls and by comparing the file's exact text. Tests either let the write call build the file or
 * put hand-written text there first, then read it back through Read. Between them they fix the
 * layout that writes must keep, the matching of names without regard to case, the cutting of long
 * results and the input that must be refused.
 */
#include "TempFolder.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class PrivateProfileTest : public ::testing::Test {
protected:
  std::string Read(const char* section, const char* key, const char* defaultText = "none", DWORD size = 1024)
  {
    // One guard byte lies behind the size that the call is told about. If it is no longer '#', the
    // call wrote past its buffer.
    std::vector<char> buffer(size + 1, '#');
    DWORD length = GetPrivateProfileStringA(section, key, defaultText, buffer.data(), size, mFile.c_str());
    EXPECT_EQ(buffer[size], '#') << "wrote past the buffer";
    // The returned length must leave out the terminating zero.
    EXPECT_EQ(length, std::string(buffer.data()).size());
    return std::string(buffer.data());
  }

  TempFolder mFolder;
  // Must stay below mFolder: members are initialised in order of declaration, and this one calls
  // Path on the folder.
  std::string mFile = mFolder.Path("settings.ini");
};

TEST_F(PrivateProfileTest, FirstWriteCreatesTheFileAndNamesIgnoreCase)
{
  EXPECT_EQ(Read("Link", "WebPage"), "none");
  ASSERT_TRUE(WritePrivateProfileStringA("Link", "WebPage", "http://example.org/", mFile.c_str()));
  EXPECT_EQ(mFolder.ReadFile("settings.ini"), "[Link]\nWebPage=http://example.org/\n");
  EXPECT_EQ(Read("LINK", "webpage"), "http://example.org/");
  // The match ignores case, so the line is replaced and not doubled. The key takes the new
  // spelling while the section header keeps its first one.
  ASSERT_TRUE(WritePrivateProfileStringA("link", "WEBPAGE", "other", mFile.c_str()));
  EXPECT_EQ(mFolder.ReadFile("settings.ini"), "[Link]\nWEBPAGE=other\n");
}

TEST_F(PrivateProfileTest, ReadsFilesWrittenByHand)
{
  // Mixes a byte order mark, CRLF line ends, spaces around names and values, both kinds of quotes,
  // a line without an equals sign and a last line without a line end.
  mFolder.WriteFile("settings.ini", "\xEF\xBB\xBF; comment\r\n"
                                    "stray=before any section\r\n"
                                    "[ Window ]\r\n"
                                    "  Left =  12  \r\n"
                                    "Title=\"  quoted  \"\r\n"
                                    "Bare='x'\r\n"
                                    "no equals sign here\r\n"
                                    "Empty=\r\n"
                                    "[Other]\r\n"
                                    "Left=99");
  EXPECT_EQ(Read("Window", "Left"), "12");
  EXPECT_EQ(Read("Window", "Title"), "  quoted  ");
  EXPECT_EQ(Read("Window", "Bare"), "x");
  EXPECT_EQ(Read("Window", "Empty"), "");
  EXPECT_EQ(Read("Window", "no equals sign here"), "none");
  // A key above the first header belongs to no section, so it is not found in the one that
  // follows.
  EXPECT_EQ(Read("Window", "stray"), "none");
  EXPECT_EQ(Read("Other", "Left"), "99");
  EXPECT_EQ(GetPrivateProfileIntA("window", "left", 5, mFile.c_str()), 12u);
}

TEST_F(PrivateProfileTest, IntegersKeepTheirSignAndWrap)
{
  // Reading stops at the first character that is not a digit, so "12abc" gives 12 and "abc" gives
  // 0. "-1" wraps to 4294967295, and "010" is decimal 10, not octal.
  struct Case {
    const char* text;
    UINT expected;
  } cases[] = {
    {"-1", 4294967295u}, {"4294967295", 4294967295u}, {"12abc", 12u}, {"abc", 0u}, {"+7", 7u}, {"010", 10u},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(WritePrivateProfileStringA("Numbers", "Value", c.text, mFile.c_str()));
    EXPECT_EQ(GetPrivateProfileIntA("Numbers", "Value", 5, mFile.c_str()), c.expected) << c.text;
  }
  // The default of 5 is for a missing key or file. Text that is present but not a number gives 0
  // instead, as "abc" did above.
  EXPECT_EQ(GetPrivateProfileIntA("Numbers", "Missing", 5, mFile.c_str()), 5u);
  EXPECT_EQ(GetPrivateProfileIntA("Numbers", "Value", 5, mFolder.Path("missing.ini").c_str()), 5u);
}

TEST_F(PrivateProfileTest, LongValuesAreCutToTheBuffer)
{
  std::string longText(1500, 'x');
  ASSERT_TRUE(WritePrivateProfileStringA("Text", "Long", longText.c_str(), mFile.c_str()));
  // The size of 1024 includes the terminating zero, which leaves 1023 characters.
  EXPECT_EQ(Read("Text", "Long", "", 1024), std::string(1023, 'x'));
  // Cut between UTF-8 sequences: "é" is two bytes and does not fit after "ab" in 3 bytes plus the zero.
  ASSERT_TRUE(WritePrivateProfileStringA("Text", "Accent", "ab\xC3\xA9", mFile.c_str()));
  EXPECT_EQ(Read("Text", "Accent", "", 4), "ab");
  // The default is cut in the same way: 5 bytes hold "a lo" and the zero.
  EXPECT_EQ(Read("Text", "Missing", "a long default", 5), "a lo");
}

TEST_F(PrivateProfileTest, RemovingKeysAndSectionsKeepsTheRest)
{
  mFolder.WriteFile("settings.ini", "; keep me\n[A]\nx=1\ny=2\n\n[B]\nz=3\n");
  ASSERT_TRUE(WritePrivateProfileStringA("A", "x", nullptr, mFile.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("A", "w", "4", mFile.c_str()));
  // The new key goes behind the section's last key and before the blank line, so the gap between
  // the sections stays.
  EXPECT_EQ(mFolder.ReadFile("settings.ini"), "; keep me\n[A]\ny=2\nw=4\n\n[B]\nz=3\n");
  // A null key removes the whole section with its blank line, but not the comment above it.
  ASSERT_TRUE(WritePrivateProfileStringA("a", nullptr, nullptr, mFile.c_str()));
  EXPECT_EQ(mFolder.ReadFile("settings.ini"), "; keep me\n[B]\nz=3\n");
  ASSERT_TRUE(WritePrivateProfileStringA("C", "k", "v", mFile.c_str()));
  // A section added to a file that has text gets a blank line in front.
  EXPECT_EQ(mFolder.ReadFile("settings.ini"), "; keep me\n[B]\nz=3\n\n[C]\nk=v\n");
}

TEST_F(PrivateProfileTest, NamesAndValuesThatWouldAddLinesAreRefused)
{
  ASSERT_TRUE(WritePrivateProfileStringA("A", "x", "1", mFile.c_str()));
  // Written as they are, these names would read back as something else: '=' ends a key early, a
  // line break starts a new line, and a leading '[' or ';' looks like a header or a comment.
  const char* refused[][2] = {
    {"A", "x=y"}, {"A", "x\n[B]"}, {"A]", "x"}, {"A", "[x"}, {"A", ";x"}, {"A", " "}, {"", "x"},
  };
  for (auto& names : refused)
    EXPECT_FALSE(WritePrivateProfileStringA(names[0], names[1], "v", mFile.c_str())) << names[1];
  EXPECT_FALSE(WritePrivateProfileStringA("A", "x", "1\n[B]\ny=2", mFile.c_str()));
  EXPECT_EQ(mFolder.ReadFile("settings.ini"), "[A]\nx=1\n");
}

TEST_F(PrivateProfileTest, ListsKeysAndSectionsWithinTheBuffer)
{
  mFolder.WriteFile("settings.ini", "[A]\none=1\ntwo=2\n[B]\n");
  char buffer[16];
  // A null key lists the key names, each ended by a zero, with one more zero closing the list.
  // "one" and "two" with their zeros make 8, and the closing zero is not counted.
  EXPECT_EQ(GetPrivateProfileStringA("A", nullptr, "", buffer, sizeof buffer, mFile.c_str()), 8u);
  EXPECT_EQ(std::string(buffer, 9), std::string("one\0two\0\0", 9));
  EXPECT_EQ(GetPrivateProfileStringA(nullptr, nullptr, "", buffer, sizeof buffer, mFile.c_str()), 4u);
  EXPECT_EQ(std::string(buffer, 5), std::string("A\0B\0\0", 5));
  // A list that is cut still ends in two zeros, so 7 bytes leave room for 5: "one", its zero and
  // "t".
  EXPECT_EQ(GetPrivateProfileStringA("A", nullptr, "", buffer, 7, mFile.c_str()), 5u);
  EXPECT_EQ(std::string(buffer, 7), std::string("one\0t\0\0", 7));
}

TEST_F(PrivateProfileTest, AFileThatCannotBeReadIsNeverReplaced)
{
  // A folder with the file's name exists but cannot be read as a file, so the write must fail and
  // the read must give the default.
  std::string folderAsFile = mFolder.Path("folder.ini");
  ASSERT_TRUE(CreateDirectoryA(folderAsFile.c_str(), nullptr));
  EXPECT_FALSE(WritePrivateProfileStringA("A", "x", "1", folderAsFile.c_str()));
  char buffer[8];
  EXPECT_EQ(GetPrivateProfileStringA("A", "x", "d", buffer, sizeof buffer, folderAsFile.c_str()), 1u);
  EXPECT_STREQ(buffer, "d");
}

} // namespace
