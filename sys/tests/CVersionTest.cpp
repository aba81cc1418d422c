/*
 * Checks reading a version record from a library file and loading such a library on demand. Both
 * parts use the same built library, and the failure cases use paths that have no record or no
 * file.
 */
#include "CLibrary.h"
#include "CVersion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

const std::string kLibrary = std::string(QZ_BIN_DIR) + "/libqzsys.so";

TEST(CVersion, ReadsTheStampedVersion)
{
  CVersion version(kLibrary.c_str());
  EXPECT_STREQ(version.GetSimpleVersionText(), QZ_VERSION_TEXT);
  // The full text has four parts, the simple one the first three.
  EXPECT_EQ(std::string(version.GetVersionText()), std::string(QZ_VERSION_TEXT) + ".0");
}

TEST(CVersion, FilesWithoutARecordGiveZero)
{
  char program[MAX_PATH];
  ASSERT_GT(GetModuleFileNameA(NULL, program, MAX_PATH), 0u);
  // An executable without a record, a missing file and a null path all end in zeros rather than an
  // error.
  for (const char* path : {static_cast<const char*>(program), "/nonexistent/file.so", static_cast<const char*>(nullptr)}) {
    CVersion version(path);
    EXPECT_STREQ(version.GetSimpleVersionText(), "0.0.0");
    EXPECT_STREQ(version.GetVersionText(), "0.0.0.0");
  }
}

TEST(CLibrary, LoadsOnceOnDemand)
{
  CLibrary library(kLibrary.c_str());
  EXPECT_FALSE(library.IsLoaded());
  ASSERT_TRUE(library.LoadLibraryA());
  HMODULE module = library.GetModule();
  // A repeated call succeeds and keeps the module handle it already has.
  EXPECT_TRUE(library.LoadLibraryA());
  EXPECT_EQ(library.GetModule(), module);
}

TEST(CLibrary, FailedLoadIsNotRepeated)
{
  // mkdtemp writes the folder's name over the X's, so this must be a writable array.
  char folder[] = "/tmp/qzlibraryXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  std::string path = std::string(folder) + "/libcopy.so";
  CLibrary library;
  library.Load(path.c_str());
  EXPECT_FALSE(library.LoadLibraryA());
  // Even once the file exists the library stays unloaded.
  std::filesystem::copy_file(kLibrary, path);
  EXPECT_FALSE(library.LoadLibraryA());
  EXPECT_FALSE(library.IsLoaded());
  std::filesystem::remove_all(folder);
}

} // namespace
