/*
 * Reads version records through the Win32 calls, first from a built library that carries one and
 * then from files that do not. RecordOf asks for the size and fetches the bytes, and StringOf
 * looks up a named text inside them. VerQueryValueA hands back pointers into the record, so the
 * vector has to stay alive while they are used.
 */
#include "windows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::string kLibrary = std::string(QZ_BIN_DIR) + "/libplwin.so";

std::vector<unsigned char> RecordOf(const std::string& path)
{
  // Starts at 1 so that the check for 0 proves the call wrote it.
  DWORD handle = 1;
  DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
  EXPECT_EQ(handle, 0u);
  // A size of 0 means no record, and the caller gets an empty vector.
  std::vector<unsigned char> record(size);
  if (size) {
    EXPECT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, record.data()));
  }
  return record;
}

std::string StringOf(const std::vector<unsigned char>& record, const char* name)
{
  LPVOID value = nullptr;
  UINT length = 0;
  std::string query = std::string("\\StringFileInfo\\040904b0\\") + name;
  if (!VerQueryValueA(record.data(), query.c_str(), &value, &length))
    return "<none>";
  // The length counts the closing null as well.
  EXPECT_EQ(length, std::strlen(static_cast<char*>(value)) + 1);
  return static_cast<char*>(value);
}

TEST(VersionRecord, LibraryCarriesTheStampedRecord)
{
  std::vector<unsigned char> record = RecordOf(kLibrary);
  ASSERT_FALSE(record.empty());
  LPVOID value = nullptr;
  UINT length = 0;
  // A lone backslash asks for the fixed block at the root of the record.
  ASSERT_TRUE(VerQueryValueA(record.data(), "\\", &value, &length));
  ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
  const auto* fixed = static_cast<VS_FIXEDFILEINFO*>(value);
  EXPECT_EQ(fixed->dwSignature, DWORD(VS_FFI_SIGNATURE));
  EXPECT_EQ(fixed->dwFileType, DWORD(VFT_DLL));
  char text[64];
  // Each 32-bit half holds two 16-bit parts. The first three are compared, and the fourth is left
  // out because QZ_VERSION_TEXT has only three.
  std::snprintf(text, sizeof text, "%u.%u.%u", HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                HIWORD(fixed->dwFileVersionLS));
  EXPECT_EQ(std::string(text), QZ_VERSION_TEXT);
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);

  EXPECT_EQ(StringOf(record, "CompanyName"), "Quorvane");
  EXPECT_EQ(StringOf(record, "FileDescription"), "plwin");
  EXPECT_EQ(StringOf(record, "fileversion"), std::string(QZ_VERSION_TEXT) + ".0");
  EXPECT_EQ(StringOf(record, "Comments"), "<none>");

  // One byte less than the record needs must be refused, not filled in part.
  std::vector<unsigned char> tooSmall(record.size() - 1);
  EXPECT_FALSE(GetFileVersionInfoA(kLibrary.c_str(), 0, DWORD(tooSmall.size()), tooSmall.data()));
}

TEST(VersionRecord, FilesWithoutARecord)
{
  // The test program itself is the example of a module without a record.
  char program[MAX_PATH];
  ASSERT_GT(GetModuleFileNameA(NULL, program, MAX_PATH), 0u);

  // The library cut short inside its section headers, and a file that is no ELF file.
  std::ifstream in(kLibrary, std::ios::binary);
  // The extra parentheses keep this from being read as a function declaration.
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  char folder[] = "/tmp/qzversionXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  std::string cut = std::string(folder) + "/cut.so";
  std::string text = std::string(folder) + "/text.so";
  // Drops the last 64 bytes. The temporary stream closes here, so the file is complete before it
  // is examined.
  std::ofstream(cut, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size() - 64));
  std::ofstream(text) << "not a module";

  for (const std::string& path : {std::string(program), cut, text, std::string(folder) + "/missing.so"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(GetFileVersionInfoSizeA(path.c_str(), NULL), 0u);
    char buffer[256];
    EXPECT_FALSE(GetFileVersionInfoA(path.c_str(), 0, sizeof buffer, buffer));
  }
  // rmdir removes only an empty folder, so the files go first.
  unlink(cut.c_str());
  unlink(text.c_str());
  rmdir(folder);
}

} // namespace
