/*
 * Checks the Win32 file calls against real files in a temporary folder: sharing rules, reading and
 * writing, error codes, temporary names, moving and deleting. The fixture gives each test a fresh
 * folder holding one file of 12 bytes and removes it afterwards. Failures are checked in pairs,
 * first the return value and then GetLastError, before another call can replace the code.
 */
#include "windows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class KernelFile : public ::testing::Test {
protected:
  void SetUp() override
  {
    // mkdtemp replaces the X letters in place, so this must be a writable array and not a pointer
    // to a literal.
    char pattern[] = "/tmp/qzfileXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    mFolder = pattern;
    mPath = mFolder + "/data.bin";
    // The unnamed stream closes at the end of the statement, so the 12 bytes are in the file
    // before a test opens it.
    std::ofstream(mPath) << "twelve bytes";
  }
  void TearDown() override { std::filesystem::remove_all(mFolder); }
  HANDLE Open(DWORD access, DWORD share, DWORD disposition)
  {
    return CreateFileA(mPath.c_str(), access, share, NULL, disposition, FILE_ATTRIBUTE_NORMAL, NULL);
  }

  std::string mFolder;
  std::string mPath;
};

TEST_F(KernelFile, ExclusiveHolderRefusesEveryOtherOpener)
{
  // Share mode 0 lets nobody else in. Two of the three dispositions tried against it would empty
  // the file, so the sharing check must come before any truncation; the size of 12 afterwards
  // proves it.
  HANDLE holder = Open(GENERIC_READ, 0, OPEN_EXISTING);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  const DWORD dispositions[] = {OPEN_EXISTING, CREATE_ALWAYS, TRUNCATE_EXISTING};
  for (DWORD disposition : dispositions) {
    SCOPED_TRACE(disposition);
    EXPECT_EQ(Open(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, disposition), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SHARING_VIOLATION));
  }
  // A refused truncation destroyed nothing.
  EXPECT_EQ(GetFileSize(holder, NULL), 12u);
  EXPECT_TRUE(CloseHandle(holder));

  HANDLE reader = Open(GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  HANDLE second = Open(GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  EXPECT_NE(reader, INVALID_HANDLE_VALUE);
  EXPECT_NE(second, INVALID_HANDLE_VALUE);
  // Sharing works both ways: this opener wants only to read, which the others allow, but it
  // refuses to share with readers that are already there.
  EXPECT_EQ(Open(GENERIC_READ, 0, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  CloseHandle(reader);
  CloseHandle(second);
}

TEST_F(KernelFile, WriteReadAndSize)
{
  HANDLE file = Open(GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // CREATE_ALWAYS succeeds on an existing file and still sets this code, so a last error alone
  // does not mean failure. The old contents are gone, as the size of 6 shows.
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file, "abcdef", 6, &written, NULL));
  EXPECT_EQ(written, 6u);
  // Starts at 1 to show that the call really writes the high half.
  DWORD high = 1;
  EXPECT_EQ(GetFileSize(file, &high), 6u);
  EXPECT_EQ(high, 0u);
  EXPECT_TRUE(FlushFileBuffers(file));
  CloseHandle(file);

  file = Open(GENERIC_READ, 0, OPEN_EXISTING);
  char buffer[16] = {};
  DWORD read = 0;
  // Asking for 16 bytes of a 6-byte file succeeds with a short count. The buffer was zeroed, so
  // the text is terminated.
  ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, NULL));
  EXPECT_EQ(read, 6u);
  EXPECT_STREQ(buffer, "abcdef");
  CloseHandle(file);
}

TEST_F(KernelFile, MissingFilesAndFolders)
{
  // A missing file and a missing folder both give ERROR_FILE_NOT_FOUND here. A file used as a
  // folder and a name of 300 letters give ERROR_PATH_NOT_FOUND. Opening a folder as a file is
  // denied.
  struct {
    std::string path;
    DWORD disposition;
    DWORD error;
  } cases[] = {
    {mFolder + "/absent", OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
    {mFolder + "/absent/file", CREATE_ALWAYS, ERROR_FILE_NOT_FOUND},
    {mPath + "/file", OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
    {mFolder + "/" + std::string(300, 'n'), OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
    {mPath, CREATE_NEW, ERROR_FILE_EXISTS},
    {mFolder, OPEN_EXISTING, ERROR_ACCESS_DENIED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(CreateFileA(c.path.c_str(), GENERIC_READ, 0, NULL, c.disposition, 0, NULL), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), c.error);
  }
  EXPECT_EQ(GetFileAttributesA((mFolder + "/absent").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesA((mPath + "/x").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(GetFileAttributesA(mFolder.c_str()), DWORD(FILE_ATTRIBUTE_DIRECTORY));
}

TEST_F(KernelFile, TemporaryNamesMoveAndDelete)
{
  char first[MAX_PATH];
  char second[MAX_PATH];
  // With 0 as the number the call picks a free name and also creates the empty file, which is why
  // the second call must give another name.
  ASSERT_NE(GetTempFileNameA(mFolder.c_str(), "qzx", 0, first), 0u);
  ASSERT_NE(GetTempFileNameA(mFolder.c_str(), "qzx", 0, second), 0u);
  EXPECT_STRNE(first, second);
  EXPECT_TRUE(std::filesystem::exists(first));
  EXPECT_EQ(std::string(first).rfind(mFolder + "/qzx", 0), 0u);

  // The target exists, so without the replace flag the move fails and must leave the source for
  // the next line. After the replacing move the target has 0 bytes, the size of the temporary
  // file, instead of 12.
  EXPECT_FALSE(MoveFileExA(first, mPath.c_str(), 0));
  EXPECT_TRUE(MoveFileExA(first, mPath.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
  EXPECT_EQ(std::filesystem::file_size(mPath), 0u);
  EXPECT_TRUE(DeleteFileA(mPath.c_str()));
  EXPECT_FALSE(DeleteFileA(mPath.c_str()));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST(KernelHandle, ClosingNothingFails)
{
  EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
  EXPECT_FALSE(CloseHandle(NULL));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

} // namespace
