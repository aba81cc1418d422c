/*
 * Checks a storage that writes a sequence of primitives as values named "0", "1", "2" and so on in
 * one section, of either the application's profile or an INI file. Most cases write through one
 * storage in an inner scope and read through a second one on the same section, so the data must
 * come from the store and not from memory. Values carry no field names, only their position, so
 * loads have to follow the order of the saves. A record class registered here runs the number
 * types, a text and a nested list through it.
 */
#include "CRegistryPersistStorage.h"

#include "TempFolder.h"
#include "TemporaryRegistry.h"
#include "CPersistList.h"
#include "UPersistUtils.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// A record with a text, signed numbers, a real and an owned list of (empty) lists.
class CSettingsRecord : public CPersistObject {
  QZ_PERSIST_CLASS(CSettingsRecord)

public:
  static const long kType = 'rgtr';

  CSettingsRecord() : mItems(true) {}
  long GetObjectType() const override { return kType; }
  // The order of these calls is the stored format. LoadSelf must read the same fields in the same
  // order, or each later field receives its neighbour's value.
  void SaveSelf(CPersistStorage& storage) override
  {
    storage.Save(mTitle);
    storage.Save(mOffset);
    storage.Save(mShort);
    storage.Save(mChar);
    storage.Save(mRatio);
    mItems.Save(storage);
  }
  void LoadSelf(CPersistStorage& storage) override
  {
    // A saved text takes two values, its length and then its characters; the helper reads both and
    // sizes the string.
    UPersistUtils::Load(storage, mTitle);
    storage.Load(mOffset);
    storage.Load(mShort);
    storage.Load(mChar);
    storage.Load(mRatio);
    mItems.Load(storage);
  }

  CString mTitle;
  long mOffset = 0;
  short mShort = 0;
  char mChar = 0;
  double mRatio = 0;
  CPersistList mItems;
};

QZ_REGISTER_PERSIST_CLASS(CSettingsRecord)

CPersistObject* CSettingsRecord::Create()
{
  return new CSettingsRecord;
}

bool CSettingsRecord::Initialize()
{
  // The type number and the factory are set together, so the meta class can create the kind of
  // object that its number names.
  sMetaClass.SetType(kType);
  sMetaClass.SetNewObjectFunc(Create);
  return true;
}

// Numbers are read with a comma under this locale where the machine has it.
class CommaLocale {
public:
  // The name is copied into a string because the next setlocale call may overwrite the buffer it
  // points to. If the machine lacks the German locale, the second call changes nothing and the
  // test runs under the old one.
  CommaLocale() : mPrevious(std::setlocale(LC_ALL, nullptr)) { std::setlocale(LC_ALL, "de_DE.UTF-8"); }
  ~CommaLocale() { std::setlocale(LC_ALL, mPrevious.c_str()); }

private:
  std::string mPrevious;
};

struct SStore {
  const char* name;
  bool ini;
};

void PrintTo(const SStore& test, std::ostream* out)
{
  *out << test.name;
}

// Every case runs on the application's profile and on an INI file.
class CRegistryPersistStorageTest : public ::testing::TestWithParam<SStore> {
protected:
  void SetUp() override
  {
    SetProfileRegistryKey("Quorvane", "CRegistryPersistStorageTest");
    mIni.SetIniFile(IniPath());
  }

  // A null path selects the application's profile.
  const char* IniPath() { return GetParam().ini ? mIniPath.c_str() : nullptr; }
  CRegistry Value(const char* key) { return CRegistry("Show", key, GetParam().ini ? &mIni : nullptr); }

  // Members are built in this order: mIniPath calls mFolder.Path in its initializer, so mFolder
  // has to stay above it.
  TemporaryRegistry mRegistry;
  TempFolder mFolder;
  std::string mIniPath = mFolder.Path("settings.ini");
  CIniProfile mIni;
};

TEST_P(CRegistryPersistStorageTest, EachPrimitiveIsTheNextNumberedValue)
{
  CommaLocale comma;
  {
    CRegistryPersistStorage storage("Show", IniPath());
    EXPECT_FALSE(storage.HasData());
    storage.Save(7L);
    storage.Save("ab");
    storage.Save(2.5);
    // Three saves used four values: 0 is the number 7, 1 is the text's length 2, 2 is "ab" and 3
    // is the real. The next free key is therefore 4.
    EXPECT_EQ(storage.GetKey(), "4");
  }
  EXPECT_EQ(Value("0").GetValue(0), 7u);
  EXPECT_EQ(Value("1").GetValue(0), 2u);
  EXPECT_EQ(Value("2").GetTextValue(""), "ab");
  // The point must appear even under the comma locale, or a file written on one machine would be
  // misread on another.
  EXPECT_EQ(Value("3").GetTextValue(""), "2.500000");
  EXPECT_EQ(Value("Has Data").GetValue(0), 1u);
  if (GetParam().ini) {
    EXPECT_EQ(mFolder.ReadFile("settings.ini"), "[Show]\n0=7\n1=2\n2=ab\n3=2.500000\nHas Data=1\n");
  }

  CRegistryPersistStorage storage("Show", IniPath());
  EXPECT_TRUE(storage.HasData());
  long number = 0;
  CString text;
  double real = 0;
  storage.Load(number);
  UPersistUtils::Load(storage, text);
  storage.Load(real);
  EXPECT_EQ(number, 7);
  EXPECT_EQ(text, "ab");
  EXPECT_EQ(real, 2.5);
}

TEST_P(CRegistryPersistStorageTest, ARecordWithAListComesBackWhole)
{
  CommaLocale comma;
  CSettingsRecord saved;
  saved.mTitle = "Holiday";
  saved.mOffset = -5;
  saved.mShort = -300;
  saved.mChar = -3;
  // Reals are stored with six decimals, so a value with exactly six comes back equal; 4.0 / 3
  // would not.
  saved.mRatio = 1.333333;
  saved.mItems.Add(new CPersistList(true));
  saved.mItems.Add(new CPersistList(true));
  {
    CRegistryPersistStorage storage("Show", IniPath());
    saved.Save(storage);
    // Turns the storage just written back to its start for reading, so the record can be loaded
    // without opening a second one.
    storage.ResetLoad(true);
    CSettingsRecord again;
    again.Load(storage);
    EXPECT_EQ(again.mTitle, "Holiday");
  }
  CRegistryPersistStorage storage("Show", IniPath());
  ASSERT_TRUE(storage.HasData());
  CSettingsRecord loaded;
  loaded.Load(storage);
  EXPECT_FALSE(storage.HasFailed());
  EXPECT_EQ(loaded.mTitle, "Holiday");
  EXPECT_EQ(loaded.mOffset, -5);
  EXPECT_EQ(loaded.mShort, -300);
  EXPECT_EQ(loaded.mChar, -3);
  EXPECT_EQ(loaded.mRatio, 1.333333);
  EXPECT_EQ(loaded.mItems.GetItemCount(), 2);
}

TEST_P(CRegistryPersistStorageTest, TextsEditedOutsideStayWithinTheReadersBuffers)
{
  {
    CRegistryPersistStorage storage("Show", IniPath());
    storage.Save("abc");
    storage.Save("abc");
  }
  // Longer texts than their stored lengths, as a hand-edited file could hold.
  Value("1").SetTextValue("abcdefghijklmnop");
  // The keys are 0 and 2 for the lengths, both 3, and 1 and 3 for the texts, so both texts are now
  // 16 characters long.
  Value("3").SetTextValue("abcdefghijklmnop");
  CRegistryPersistStorage storage("Show", IniPath());
  unsigned long length = 0;
  storage.Load(length);
  // The last byte is a sentinel: copying all 16 characters instead of the stored length of 3 would
  // overwrite it.
  unsigned char bytes[8] = {0, 0, 0, 0, 0, 0, 0, 0x7F};
  storage.Load(bytes, length);
  EXPECT_STREQ(reinterpret_cast<char*>(bytes), "abc");
  EXPECT_EQ(bytes[7], 0x7F);
  char text[6] = {0, 0, 0, 0, 0, 0};
  // The size of 5 includes the terminator, so four characters fit and text[5] stays untouched.
  storage.Load(text, 5);
  EXPECT_STREQ(text, "abcd");
  EXPECT_EQ(text[5], 0);
}

TEST_P(CRegistryPersistStorageTest, AnEmptySectionLoadsZerosAndFailsLengths)
{
  CRegistryPersistStorage storage("Show", IniPath());
  EXPECT_FALSE(storage.HasData());
  long number = 9;
  storage.Load(number);
  // A missing number overwrites the variable with 0; it does not keep the 9.
  EXPECT_EQ(number, 0);
  EXPECT_EQ(storage.GetData(reinterpret_cast<unsigned long&>(number)), nullptr);
  // The old content shows that a text without a stored length is emptied, not left as it was.
  CString text = "old";
  UPersistUtils::Load(storage, text);
  EXPECT_TRUE(storage.HasFailed());
  EXPECT_EQ(text, "");
}

INSTANTIATE_TEST_SUITE_P(Stores, CRegistryPersistStorageTest, ::testing::Values(SStore{"ApplicationProfile", false}, SStore{"IniFile", true}));

} // namespace
