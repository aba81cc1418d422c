/*
 * Builds a small tree of files, folders and links in a temporary folder, scans it with and without
 * an extension filter, and compares the result with an expected map. Scan fills a root folder
 * object, then Collect walks its children recursively and flattens them into relative paths. The
 * map makes the comparison independent of the order in which the file system lists entries.
 */
#include "CPath.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

// The tree below a folder as (path relative to the fixture, is a folder), checking that
// folder paths end with '/' and folders are CDirectoryPath objects.
void Collect(CDirectoryPath& folder, const std::string& root, std::map<std::string, bool>& tree)
{
  for (int i = 0; i < folder.GetPathCount(); ++i) {
    CPath* path = folder.GetPath(i);
    std::string text(path->GetFilePath());
    EXPECT_EQ(text.compare(0, root.size(), root), 0) << text;
    std::string relative = text.substr(root.size());
    // emplace reports false in second when the key is already there, so a path listed twice fails
    // here instead of vanishing in the map.
    EXPECT_TRUE(tree.emplace(relative, path->IsDir()).second) << "listed twice: " << relative;
    if (path->IsDir()) {
      EXPECT_EQ(text.back(), '/');
      auto* directory = dynamic_cast<CDirectoryPath*>(path);
      // A failed ASSERT leaves only this call of Collect, before the null pointer is used.
      ASSERT_NE(directory, nullptr);
      Collect(*directory, root, tree);
    }
  }
}

class CPathTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    mFolder.WriteFile("a.jpg", "1");
    mFolder.WriteFile("b.png", "2");
    mFolder.WriteFile("C.JPG", "3");
    std::filesystem::create_directories(mFolder.Path("pics/deeper"));
    mFolder.WriteFile("pics/x.gif", "4");
    mFolder.WriteFile("pics/deeper/y.jpg", "5");
    // A folder whose own name carries the extension shows how the filter treats folders.
    std::filesystem::create_directory(mFolder.Path("old.jpg"));
    mFolder.WriteFile("old.jpg/z.bmp", "6");
    // A link back up the tree: following it would never end.
    std::filesystem::create_directory_symlink(mFolder.Path(), mFolder.Path("pics/loop"));
    std::filesystem::create_symlink(mFolder.Path("b.png"), mFolder.Path("link.png"));
  }

  // A null extension selects the Populate overload without a filter. The root gets a trailing '/',
  // and the same prefix is cut from the results, so "<root>/pics/x.gif" becomes "pics/x.gif".
  std::map<std::string, bool> Scan(const char* extension)
  {
    CDirectoryPath root;
    root.SetFilePath((mFolder.Path() + "/").c_str());
    if (extension)
      root.Populate(extension);
    else
      root.Populate();
    std::map<std::string, bool> tree;
    Collect(root, mFolder.Path() + "/", tree);
    return tree;
  }

  TempFolder mFolder;
};

TEST_F(CPathTest, UnfilteredScansTakeEverythingButFolderLinks)
{
  std::map<std::string, bool> expected = {
    {"a.jpg", false},       {"b.png", false},      {"C.JPG", false},
    {"link.png", false},    {"pics/", true},       {"pics/x.gif", false},
    {"pics/deeper/", true}, {"pics/deeper/y.jpg", false},
    {"old.jpg/", true},     {"old.jpg/z.bmp", false},
  };
  EXPECT_EQ(Scan(nullptr), expected);
}

TEST_F(CPathTest, FilteredScansMatchWithoutRegardToCase)
{
  // The filter is applied to folder names as well: "pics/" does not match, so y.jpg below it is
  // missing, while "old.jpg/" matches and brings its z.bmp along.
  std::map<std::string, bool> expected = {
    {"a.jpg", false}, {"C.JPG", false}, {"old.jpg/", true}, {"old.jpg/z.bmp", false},
  };
  EXPECT_EQ(Scan("jpg"), expected);
  // The only gif lies inside "pics/", which the filter itself leaves out, so the result is empty.
  EXPECT_EQ(Scan("gif"), (std::map<std::string, bool>{}));
}

TEST_F(CPathTest, MissingFoldersGiveNoChildren)
{
  CDirectoryPath missing;
  missing.SetFilePath((mFolder.Path("none") + "/").c_str());
  missing.Populate();
  EXPECT_EQ(missing.GetPathCount(), 0);
  EXPECT_FALSE(CPath::IsDir(mFolder.Path("none").c_str()));
  EXPECT_FALSE(CPath::IsDir(mFolder.Path("a.jpg").c_str()));
  EXPECT_TRUE(CPath::IsDir(mFolder.Path("pics").c_str()));
  EXPECT_FALSE(CPath::IsDir(nullptr));
}

} // namespace
