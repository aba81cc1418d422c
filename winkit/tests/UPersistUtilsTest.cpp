/*
 * Checks saving a document to a file and loading it back, and above all what happens when either
 * fails. CTestDocument is the sample: its nested items make loading create objects from their
 * stored type. StreamOf gives the bytes a document turns into, which serve both as the expected
 * file contents and as a fingerprint to show that a refused load changed nothing. The file tests
 * share a temporary folder and a filled document; the string tests read from a CPersistStorage in
 * memory.
 */
#include "UPersistUtils.h"

#include "CPersistList.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// A small document: a title, a number and an owned list of nested documents.
class CTestDocument : public CPersistObject {
  QZ_PERSIST_CLASS(CTestDocument)

public:
  // GetObjectType reports this value and Initialize registers Create under it. The two must agree,
  // or a stored item could not be turned back into a CTestDocument.
  static const long kType = 'tdoc';

  CTestDocument() : mItems(true) {}
  CTestDocument(const CTestDocument& other) : CPersistObject(other), mItems(other.mItems)
  {
    mTitle = other.mTitle;
    mNumber = other.mNumber;
  }

  long GetObjectType() const override { return kType; }
  // Only the items need dropping here; LoadSelf overwrites the title and the number.
  void Clean() override { mItems.Clean(); }
  CPersistObject* Clone() const override { return new CTestDocument(*this); }
  void SaveSelf(CPersistStorage& storage) override
  {
    // The fields carry no names in the stream, so LoadSelf must read them in this same order; a
    // change to one method needs the same change in the other.
    storage.Save(mTitle);
    storage.Save(mNumber);
    mItems.Save(storage);
  }
  void LoadSelf(CPersistStorage& storage) override
  {
    // Goes through the helper that the string cases below test: a length beyond the bytes left
    // marks the storage as failed and gives an empty title.
    UPersistUtils::Load(storage, mTitle);
    storage.Load(mNumber);
    mItems.Load(storage);
  }

  CString mTitle;
  long mNumber = 0;
  CPersistList mItems;
};

QZ_REGISTER_PERSIST_CLASS(CTestDocument)

CPersistObject* CTestDocument::Create()
{
  return new CTestDocument;
}

bool CTestDocument::Initialize()
{
  sMetaClass.SetType(kType);
  sMetaClass.SetNewObjectFunc(Create);
  return true;
}

std::vector<unsigned char> StreamOf(CPersistObject& object)
{
  CPersistStorage storage;
  object.Save(storage);
  unsigned long count = 0;
  unsigned char* bytes = storage.GetData(count);
  // The bytes are copied out, so the result outlives the local storage.
  return std::vector<unsigned char>(bytes, bytes + count);
}

std::vector<unsigned char> ReadBytes(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class UPersistUtilsFile : public ::testing::Test {
protected:
  void SetUp() override
  {
    // mkdtemp replaces the X's in place, so the pattern must be a writable array and not a pointer
    // to a literal.
    char pattern[] = "/tmp/qzpersistXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    mFolder = pattern;
    mSaved.mTitle = "Holiday";
    mSaved.mNumber = 42;
    // One filled child and one empty child, so a round trip covers nested text, a negative number
    // and default values.
    auto* child = new CTestDocument;
    child->mTitle = "First slide";
    child->mNumber = -7;
    mSaved.mItems.Add(child);
    mSaved.mItems.Add(new CTestDocument);
  }
  void TearDown() override
  {
    // The read-only folder test leaves the folder without write permission, and an unprivileged
    // user could not remove its entries until that is given back.
    chmod(mFolder.c_str(), 0700);
    std::filesystem::remove_all(mFolder);
  }
  std::string PathOf(const char* name) const { return mFolder + "/" + name; }
  std::vector<std::string> FolderEntries() const
  {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(mFolder))
      names.push_back(entry.path().filename().string());
    return names;
  }
  // A loaded document that a refused load must leave exactly as it is.
  void ExpectRefusedLeavesDocument(const std::string& path)
  {
    CTestDocument document;
    document.mTitle = "Untouched";
    document.mItems.Add(new CTestDocument);
    // Comparing whole streams catches a change to the title, the number or the items in one check.
    std::vector<unsigned char> before = StreamOf(document);
    EXPECT_FALSE(UPersistUtils::Load(path.c_str(), document));
    EXPECT_EQ(StreamOf(document), before);
    EXPECT_EQ(document.mItems.GetItemCount(), 1);
  }

  std::string mFolder;
  CTestDocument mSaved;
};

TEST_F(UPersistUtilsFile, RoundTripWritesExactlyTheStream)
{
  std::string path = PathOf("show.ptv");
  ASSERT_TRUE(UPersistUtils::Save(path.c_str(), mSaved));
  EXPECT_EQ(ReadBytes(path), StreamOf(mSaved));
  // The document must be the sole entry: a temporary file left behind would show up here.
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"show.ptv"});

  CTestDocument loaded;
  // This item must be gone after the load; a load that appended would end with three items instead
  // of two.
  loaded.mItems.Add(new CTestDocument);
  ASSERT_TRUE(UPersistUtils::Load(path.c_str(), loaded));
  EXPECT_EQ(loaded.mTitle, "Holiday");
  EXPECT_EQ(loaded.mNumber, 42);
  ASSERT_EQ(loaded.mItems.GetItemCount(), 2);
  EXPECT_EQ(static_cast<CTestDocument*>(loaded.mItems.GetAt(0))->mTitle, "First slide");
  EXPECT_EQ(StreamOf(loaded), StreamOf(mSaved));
}

TEST_F(UPersistUtilsFile, SaveReplacesAnOlderDocument)
{
  std::string path = PathOf("show.ptv");
  // The old file is longer than the new stream, so a save that overwrote without shortening would
  // leave 0xAB bytes at the end.
  WriteBytes(path, std::vector<unsigned char>(5000, 0xAB));
  ASSERT_TRUE(UPersistUtils::Save(path.c_str(), mSaved));
  EXPECT_EQ(ReadBytes(path), StreamOf(mSaved));
  EXPECT_EQ(FolderEntries().size(), 1u);
}

TEST_F(UPersistUtilsFile, BareFileNameSavesInTheWorkingFolder)
{
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(mFolder);
  bool saved = UPersistUtils::Save("bare.ptv", mSaved);
  // The working folder belongs to the whole process, so it is put back before an assertion can
  // leave the test.
  std::filesystem::current_path(previous);
  ASSERT_TRUE(saved);
  EXPECT_EQ(ReadBytes(PathOf("bare.ptv")), StreamOf(mSaved));
  EXPECT_EQ(FolderEntries().size(), 1u);
}

TEST_F(UPersistUtilsFile, DamagedFilesAreRefused)
{
  std::string good = PathOf("good.ptv");
  ASSERT_TRUE(UPersistUtils::Save(good.c_str(), mSaved));
  std::vector<unsigned char> bytes = ReadBytes(good);

  std::vector<unsigned char> truncated(bytes.begin(), bytes.end() - 3);
  WriteBytes(PathOf("truncated.ptv"), truncated);

  // The header, then a title claiming nearly 4 GB.
  CPersistStorage huge;
  huge.Save(1ul);
  huge.Save(2ul);
  huge.Save(1000ul);
  huge.Save(0xFFFFFFF0ul);
  huge.Save("abc");
  unsigned long count = 0;
  unsigned char* hugeBytes = huge.GetData(count);
  WriteBytes(PathOf("huge.ptv"), std::vector<unsigned char>(hugeBytes, hugeBytes + count));

  // A nested item of a type no class is registered for.
  CTestDocument unknown;
  unknown.mItems.Add(new CPersistObject);
  ASSERT_TRUE(UPersistUtils::Save(PathOf("unknown.ptv").c_str(), unknown));

  WriteBytes(PathOf("empty.ptv"), {});

  std::vector<unsigned char> trailing = bytes;
  // Four bytes after a complete document: a load must use up the file exactly, not just find a
  // valid document at its start.
  trailing.insert(trailing.end(), {0, 0, 0, 1});
  WriteBytes(PathOf("trailing.ptv"), trailing);

  // Two documents back to back: what a list whose count was lowered leaves behind it.
  std::vector<unsigned char> twice = bytes;
  twice.insert(twice.end(), bytes.begin(), bytes.end());
  WriteBytes(PathOf("twice.ptv"), twice);

  const std::string cases[] = {"truncated.ptv", "huge.ptv",     "unknown.ptv", "empty.ptv",
                               "missing.ptv",   "trailing.ptv", "twice.ptv"};
  for (const std::string& name : cases) {
    // The checks sit in a shared helper and would all report the same place, so the trace adds
    // which file failed.
    SCOPED_TRACE(name);
    ExpectRefusedLeavesDocument(PathOf(name.c_str()));
  }
  SCOPED_TRACE("plain.txt");
  ExpectRefusedLeavesDocument(QZ_TEST_DATA_DIR "/plain.txt");
}

TEST_F(UPersistUtilsFile, FileHeldOpenElsewhereIsNeitherReadNorReplaced)
{
  std::string path = PathOf("show.ptv");
  ASSERT_TRUE(UPersistUtils::Save(path.c_str(), mSaved));
  std::vector<unsigned char> before = ReadBytes(path);

  // Share mode 0 asks for the file exclusively, so until the handle is closed both the save and
  // the load must be refused.
  HANDLE other = CreateFileA(path.c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  CTestDocument changed;
  changed.mTitle = "Changed";
  EXPECT_FALSE(UPersistUtils::Save(path.c_str(), changed));
  ExpectRefusedLeavesDocument(path);
  CloseHandle(other);

  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(FolderEntries().size(), 1u);
}

// Permissions bind only an unprivileged user: as root the save runs in a child that
// has given up its privileges.
bool SaveUnprivileged(const std::string& path, CPersistObject& object)
{
  if (geteuid() != 0)
    return UPersistUtils::Save(path.c_str(), object);
  pid_t child = fork();
  if (child == 0) {
    const uid_t nobody = 65534;
    // The group goes first: once the user is no longer root, the process may not change its group.
    if (setgid(nobody) != 0 || setuid(nobody) != 0)
      _exit(2);
    // The exit code carries the answer: 1 for saved, 0 for refused, 2 for privileges that could
    // not be dropped. _exit ends the child without running the exit handlers it inherited from the
    // test program.
    _exit(UPersistUtils::Save(path.c_str(), object) ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child that failed to drop its privileges also makes this function answer false, which the
  // caller would take for the refusal it expects; this check turns that into a test failure.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2);
  return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

TEST_F(UPersistUtilsFile, SaveIntoReadOnlyFolderKeepsThePreviousFile)
{
  std::string path = PathOf("show.ptv");
  ASSERT_TRUE(UPersistUtils::Save(path.c_str(), mSaved));
  std::vector<unsigned char> before = ReadBytes(path);
  // The file itself is writable by everyone, so what stands in the way is the folder: 0555 lets
  // others enter and list it but not create, rename or remove entries.
  ASSERT_EQ(chmod(path.c_str(), 0666), 0);
  ASSERT_EQ(chmod(mFolder.c_str(), 0555), 0);

  CTestDocument changed;
  changed.mTitle = "Changed";
  EXPECT_FALSE(SaveUnprivileged(path, changed));
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(FolderEntries().size(), 1u);
}

TEST_F(UPersistUtilsFile, SaveOverAFolderFailsAndCleansUp)
{
  std::string path = PathOf("folder.ptv");
  ASSERT_TRUE(std::filesystem::create_directory(path));
  EXPECT_FALSE(UPersistUtils::Save(path.c_str(), mSaved));
  EXPECT_TRUE(std::filesystem::is_directory(path));
  // Nothing but the folder may remain, so whatever the failed save wrote beside it has to be gone.
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"folder.ptv"});
  // Save does not create missing parent folders.
  EXPECT_FALSE(UPersistUtils::Save(PathOf("no/such/folder.ptv").c_str(), mSaved));
}

// The length is what the stream claims and the bytes are what it really holds; the cases set the
// two against each other.
struct StringCase {
  const char* name;
  unsigned long length;
  std::vector<unsigned char> bytes;
  const char* text;
  bool failed;
};

void PrintTo(const StringCase& test, std::ostream* out)
{
  *out << test.name;
}

class UPersistUtilsString : public ::testing::TestWithParam<StringCase> {};

TEST_P(UPersistUtilsString, ReadsOneString)
{
  const StringCase& c = GetParam();
  CPersistStorage storage;
  storage.Save(c.length);
  if (!c.bytes.empty())
    storage.Save(c.bytes.data(), c.bytes.size());
  // A marker behind the string: reading it next proves that the load took exactly the string's
  // bytes. With length 5 and "ab", a zero, "cd", the text ends at the zero but all five bytes are
  // used up; with length 0 one byte is still read.
  storage.Save('Z');
  // Starts non-empty, so the failing cases show that the old text is replaced by an empty one and
  // not kept.
  CString text("previous");
  UPersistUtils::Load(storage, text);
  EXPECT_EQ(text, c.text);
  EXPECT_EQ(storage.HasFailed(), c.failed);
  if (!c.failed) {
    char next = 0;
    storage.Load(next);
    EXPECT_EQ(next, 'Z');
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, UPersistUtilsString,
                         ::testing::Values(StringCase{"ZeroReadsOneByte", 0, {'x'}, "x", false},
                                           StringCase{"OneZeroByteIsEmpty", 1, {0}, "", false},
                                           StringCase{"EndsAtFirstZero", 5, {'a', 'b', 0, 'c', 'd'}, "ab", false},
                                           StringCase{"NoZeroEndsAfterBytes", 3, {'a', 'b', 'c'}, "abc", false},
                                           StringCase{"LengthBeyondBytesLeft", 100, {'a', 'b'}, "", true},
                                           StringCase{"HugeLength", 0xFFFFFFFFul, {}, "", true}));

TEST(UPersistUtilsStringEnd, StreamWithoutALengthFails)
{
  CPersistStorage storage;
  // A single byte is too short to hold a length, so the load fails before it reaches any text.
  storage.Save(static_cast<unsigned char>(7));
  CString text("previous");
  UPersistUtils::Load(storage, text);
  EXPECT_EQ(text, "");
  EXPECT_TRUE(storage.HasFailed());
}

} // namespace
