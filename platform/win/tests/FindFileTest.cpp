/*
 * Checks folder searches with FindFirstFileA and its companions, and the making of folders, on a
 * small temporary tree. The fixture creates files whose names differ in case and extension, a
 * subfolder and a symbolic link; Find runs a whole search and returns the names for comparison.
 * The error codes tell apart a pattern without matches, a missing folder and the normal end of a
 * search.
 */
#include "TempFolder.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

namespace {

class FindFileTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    for (const char* name : {"a.jpg", "B.JPG", "c.png", "noext", "d.jpg.bak"})
      mFolder.WriteFile(name, "x");
    std::filesystem::create_directory(mFolder.Path("sub"));
    // Points back to the folder that contains it, giving an entry that is both a folder and a
    // link.
    std::filesystem::create_directory_symlink(mFolder.Path(), mFolder.Path("loop"));
  }

  // Returns a set because the order of entries in a folder is not fixed. An empty set means no
  // match, which must be reported as ERROR_FILE_NOT_FOUND and leaves no handle to close.
  std::set<std::string> Find(const std::string& pattern)
  {
    std::set<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((mFolder.Path() + "/" + pattern).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) {
      EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
      return names;
    }
    // FindFirstFileA has already filled in the first entry, so it is stored before the next one is
    // asked for.
    do
      names.insert(data.cFileName);
    while (FindNextFileA(find, &data));
    // Shows that the search ended because nothing was left and not through a failure. It is read
    // before FindClose, which could change the code.
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(find));
    return names;
  }

  TempFolder mFolder;
};

TEST_F(FindFileTest, WildcardsMatchWithoutRegardToCase)
{
  // The last extension counts, so "*.jpg" leaves out d.jpg.bak. "*.*" also finds names without a
  // dot, and "*." finds just those, without the entries "." and "..". "A.JPG" has no wildcard and
  // returns the name as stored, a.jpg.
  struct Case {
    const char* pattern;
    std::set<std::string> names;
  } cases[] = {
    {"*.jpg", {"a.jpg", "B.JPG"}},
    {"*.JPG", {"a.jpg", "B.JPG"}},
    {"*.*", {".", "..", "a.jpg", "B.JPG", "c.png", "noext", "d.jpg.bak", "sub", "loop"}},
    {"*", {".", "..", "a.jpg", "B.JPG", "c.png", "noext", "d.jpg.bak", "sub", "loop"}},
    {"?.png", {"c.png"}},
    {"*.", {"noext", "sub", "loop"}},
    {"noext.*", {"noext"}},
    {"*.jp?", {"a.jpg", "B.JPG"}},
    {"A.JPG", {"a.jpg"}},
    {"*.gif", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Find(c.pattern), c.names) << c.pattern;
}

TEST_F(FindFileTest, RecordsDescribeEachEntry)
{
  WIN32_FIND_DATAA data;
  for (const char* name : {"sub", "loop", "c.png"}) {
    HANDLE find = FindFirstFileA(mFolder.Path(name).c_str(), &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE) << name;
    EXPECT_STREQ(data.cFileName, name);
    // Other attribute bits may be set too, so only the two that tell folders and links apart are
    // compared. The link must show both: it describes itself and the folder it leads to.
    DWORD kinds = data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
    DWORD expected = std::string(name) == "sub"    ? FILE_ATTRIBUTE_DIRECTORY
                     : std::string(name) == "loop" ? FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT
                                                   : 0;
    EXPECT_EQ(kinds, expected) << name;
    FindClose(find);
  }
  HANDLE find = FindFirstFileA(mFolder.Path("c.png").c_str(), &data);
  EXPECT_EQ(data.nFileSizeLow, 1u);
  EXPECT_EQ(data.nFileSizeHigh, 0u);
  // File times count 100-nanosecond steps from 1601, so any present-day time has a high half above
  // 0.
  EXPECT_GT(data.ftLastWriteTime.dwHighDateTime, 0u);
  FindClose(find);
}

TEST_F(FindFileTest, MissingFoldersAndBadHandlesAreReported)
{
  WIN32_FIND_DATAA data;
  // Here the folder itself is missing, or is a file in the next case, which gives another code
  // than a pattern that matches nothing in an existing folder.
  EXPECT_EQ(FindFirstFileA(mFolder.Path("none/*.*").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(FindFirstFileA(mFolder.Path("c.png/*.*").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
  EXPECT_FALSE(FindNextFileA(INVALID_HANDLE_VALUE, &data));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(FindClose(nullptr));
}

// One level is made per call: an existing folder is an error, and missing parents are not created
// along the way.
TEST_F(FindFileTest, CreateDirectoryMakesOneFolder)
{
  EXPECT_TRUE(CreateDirectoryA(mFolder.Path("new").c_str(), nullptr));
  EXPECT_TRUE(std::filesystem::is_directory(mFolder.Path("new")));
  EXPECT_FALSE(CreateDirectoryA(mFolder.Path("new").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(CreateDirectoryA(mFolder.Path("missing/new").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
  EXPECT_FALSE(CreateDirectoryA("", nullptr));
}

} // namespace
