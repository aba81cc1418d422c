/*
 * Checks splitting paths into extension, name and folder, and testing for and deleting files. The
 * splitting cases are plain strings that need no files; the others work in a temporary folder that
 * is removed at the end.
 */
#include "UFileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace {

struct PathCase {
  const char* path;
  const char* extension;
  const char* name;
  const char* folder;
};

TEST(UFileUtils, SplitsPaths)
{
  // Both slashes separate, even mixed in one path, and the last one decides. A dot in a folder
  // name makes no extension, of several dots the last counts, and case is kept. Without a
  // separator the folder result is the whole text, as for "plain", while "/root.txt" gives an
  // empty one.
  const PathCase cases[] = {
    {"C:\\a.b\\file", "", "file", "C:\\a.b"},
    {"C:\\dir\\file.ptv", "ptv", "file.ptv", "C:\\dir"},
    {"/home/user/show.PTV", "PTV", "show.PTV", "/home/user"},
    {"/home/my.folder/noext", "", "noext", "/home/my.folder"},
    {"/mixed\\sep/a.tar.gz", "gz", "a.tar.gz", "/mixed\\sep"},
    {"plain", "", "plain", "plain"},
    {"/root.txt", "txt", "root.txt", ""},
    {"", "", "", ""},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(UFileUtils::GetFileExtension(c.path), c.extension);
    EXPECT_EQ(UFileUtils::GetFileNameOnly(c.path), c.name);
    EXPECT_EQ(UFileUtils::GetPathOnly(c.path), c.folder);
  }
  // Results are owned: later calls do not change earlier results.
  std::string first = UFileUtils::GetFileNameOnly("/a/first");
  for (int i = 0; i < 200; ++i)
    UFileUtils::GetFileNameOnly("/a/some-longer-name-that-fills-space");
  EXPECT_EQ(first, "first");
}

TEST(UFileUtils, FileExistAndDelete)
{
  char pattern[] = "/tmp/qzfilesXXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  std::string folder = pattern;
  std::string file = folder + "/show.ptv";
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // checks.
  std::ofstream(file) << "x";

  EXPECT_TRUE(UFileUtils::FileExist(file.c_str()));
  // Folders count as existing too.
  EXPECT_TRUE(UFileUtils::FileExist(folder.c_str()));
  EXPECT_FALSE(UFileUtils::FileExist((folder + "/missing.ptv").c_str()));
  EXPECT_FALSE(UFileUtils::FileExist((folder + "/no/such/folder/show.ptv").c_str()));
  // A file used as a folder must give false, not an error.
  EXPECT_FALSE(UFileUtils::FileExist((file + "/below-a-file").c_str()));
  EXPECT_FALSE(UFileUtils::FileExist(nullptr));
  // A path far longer than the system's old limit still answers by existence.
  std::string deep = folder + "/" + std::string(200, 'd') + "/" + std::string(200, 'e') + ".ptv";
  EXPECT_FALSE(UFileUtils::FileExist(deep.c_str()));
  // A single name of 300 characters exceeds the 255 bytes Linux file systems commonly allow, and
  // simply does not exist.
  EXPECT_FALSE(UFileUtils::FileExist((folder + "/" + std::string(300, 'n')).c_str()));

  UFileUtils::DeleteFileA(file.c_str());
  EXPECT_FALSE(UFileUtils::FileExist(file.c_str()));
  // Deleting a file that is already gone must do no harm.
  UFileUtils::DeleteFileA(file.c_str());
  std::filesystem::remove_all(folder);
}

} // namespace
