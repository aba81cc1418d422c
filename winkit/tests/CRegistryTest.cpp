/*
 * Tests single settings, each named by a section and a key, and a crash guard that keeps its
 * running flag in such a setting. A null profile pointer sends a setting to the application's
 * profile, and an INI profile sends it to that file; the parameterized cases run on both. The
 * setting objects hold only the name, so separate objects with the same name see the same stored
 * value. Each test holds a TemporaryRegistry or a temporary folder for what it writes.
 */
#include "CRegistry.h"
#include "StCrashGuard.h"

#include "TempFolder.h"
#include "TemporaryRegistry.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SStore {
  const char* name;
  bool ini;
};

void PrintTo(const SStore& test, std::ostream* out)
{
  *out << test.name;
}

// Every case runs once on the application's profile and once on an INI file.
class CRegistryTest : public ::testing::TestWithParam<SStore> {
protected:
  void SetUp() override
  {
    SetProfileRegistryKey("Quorvane", "CRegistryTest");
    mIni.SetIniFile(mFolder.Path("settings.ini").c_str());
  }

  CRegistry Value(const char* section, const char* key) { return CRegistry(section, key, GetParam().ini ? &mIni : nullptr); }

  TemporaryRegistry mRegistry;
  TempFolder mFolder;
  CIniProfile mIni;
};

TEST_P(CRegistryTest, MissingValuesGiveTheDefault)
{
  EXPECT_EQ(Value("Open", "File Type").GetValue(5), 5u);
  EXPECT_EQ(Value("Text", "Font").GetTextValue("Arial"), "Arial");
  // A null default is allowed and reads as an empty text.
  EXPECT_EQ(Value("Text", "Font").GetTextValue(nullptr), "");
}

TEST_P(CRegistryTest, ValuesReadBackAsWritten)
{
  CRegistry size = Value("Text", "Size");
  size.SetValue(14);
  EXPECT_EQ(size.GetValue(12), 14u);
  // The largest 32-bit value has its top bit set, so this fails if a signed conversion on the way
  // is not undone.
  size.SetValue(4294967295ul);
  EXPECT_EQ(size.GetValue(12), 4294967295ul);
  CRegistry font = Value("Text", "Font");
  font.SetTextValue("Times New Roman");
  EXPECT_EQ(font.GetTextValue("Arial"), "Times New Roman");
  // A copy names the same value.
  CRegistry copy(font);
  EXPECT_EQ(copy.GetTextValue("Arial"), "Times New Roman");
  // Only the copy is pointed at "Size"; it then finds the number last written there through
  // another object.
  copy.SetKey("Size");
  EXPECT_EQ(copy.GetValue(0), 4294967295ul);
}

TEST_P(CRegistryTest, OnlyIniTextsAreCutTo1023Characters)
{
  std::string longText(1500, 'y');
  CRegistry text = Value("Text", "Long");
  text.SetTextValue(longText.c_str());
  // Of the 1500 characters the INI file's reader gets 1023 back, while the profile returns all of
  // them.
  EXPECT_EQ(std::string(text.GetTextValue("")), GetParam().ini ? std::string(1023, 'y') : longText);
}

INSTANTIATE_TEST_SUITE_P(Stores, CRegistryTest, ::testing::Values(SStore{"ApplicationProfile", false}, SStore{"IniFile", true}));

TEST(CRegistryIniTest, NumbersAreWrittenAsSignedDecimalText)
{
  TempFolder folder;
  CIniProfile ini;
  ini.SetIniFile(folder.Path("settings.ini").c_str());
  // All 32 bits set is -1 when read as a signed number, which is how it appears in the file.
  CRegistry("Numbers", "All Ones", &ini).SetValue(4294967295ul);
  EXPECT_EQ(folder.ReadFile("settings.ini"), "[Numbers]\nAll Ones=-1\n");
}

TEST(StCrashGuardTest, RunningIsOneWhileAGuardLivesAndZeroAfter)
{
  TemporaryRegistry registry;
  SetProfileRegistryKey("Quorvane", "StCrashGuardTest");
  CRegistry running("Crash Guard", "Running", nullptr);
  EXPECT_FALSE(StCrashGuard::CrashedLastTime());
  {
    StCrashGuard first;
    EXPECT_FALSE(first.Crashed());
    EXPECT_EQ(StCrashGuard::sGuard, &first);
    EXPECT_EQ(running.GetValue(0), 1u);
    {
      // The second guard finds the 1 written by the first and takes it for a crash. It does not
      // replace sGuard, which stays with the first.
      StCrashGuard second;
      EXPECT_TRUE(second.Crashed());
      EXPECT_EQ(StCrashGuard::sGuard, &first);
    }
    // The default of 5 tells a stored 0 from a missing value. The inner guard's end has written 0
    // although the first guard still lives.
    EXPECT_EQ(running.GetValue(5), 0u);
    EXPECT_FALSE(StCrashGuard::CrashedLastTime());
  }
  EXPECT_EQ(StCrashGuard::sGuard, nullptr);
  EXPECT_EQ(running.GetValue(5), 0u);

  // A run that never destroyed its guard leaves 1 behind.
  running.SetValue(1);
  StCrashGuard next;
  EXPECT_TRUE(StCrashGuard::CrashedLastTime());
}

} // namespace
