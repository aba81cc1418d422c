/*
 * Checks the directory helpers against the real file system: where the program lies, which folders
 * a path needs, and how a single folder is looked for and made. Tests that create folders work
 * inside a TempFolder of their own, and std::filesystem confirms what the returned flags claim.
 */
#include "UDirectoryUtils.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

TEST(UDirectoryUtilsTest, TheApplicationDirectoryHoldsTheProgram)
{
  CString folder = UDirectoryUtils::GetAppDirectory();
  char program[4096] = {0};
  // readlink writes no terminating zero; the zeroed buffer and the byte held back supply it.
  ASSERT_GT(::readlink("/proc/self/exe", program, sizeof program - 1), 0);
  EXPECT_EQ(std::string(folder) + "qzwinkit_tests", std::string(program));
  EXPECT_EQ(UDirectoryUtils::GetAppSubDirectory("skins"), folder + "skins/");
}

TEST(UDirectoryUtilsTest, EstablishPathCreatesEveryMissingFolder)
{
  TempFolder folder;
  std::string file = folder.Path("one/two/show.ptv");
  EXPECT_TRUE(UDirectoryUtils::EstablishPath(file.c_str()));
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path("one/two")));
  EXPECT_FALSE(std::filesystem::exists(file));
  // Folders that are already there count as success, but a name without a folder part does not;
  // for /show.ptv the root exists.
  EXPECT_TRUE(UDirectoryUtils::EstablishPath(file.c_str()));
  EXPECT_FALSE(UDirectoryUtils::EstablishPath("show.ptv"));
  EXPECT_TRUE(UDirectoryUtils::EstablishPath("/show.ptv"));

  // A file in the way of a folder is a failure, not a folder.
  folder.WriteFile("blocked", "x");
  EXPECT_FALSE(UDirectoryUtils::EstablishPath(folder.Path("blocked/inner/show.ptv").c_str()));
}

TEST(UDirectoryUtilsTest, OneFolderIsNamedWithoutItsTrailingSlash)
{
  TempFolder folder;
  std::string name = folder.Path("single");
  EXPECT_FALSE(UDirectoryUtils::Exist(name.c_str()));
  EXPECT_TRUE(UDirectoryUtils::CreateDirectoryA((name + "/").c_str()));
  EXPECT_TRUE(UDirectoryUtils::Exist(name.c_str()));
  EXPECT_TRUE(UDirectoryUtils::Exist((name + "/").c_str()));
  EXPECT_FALSE(UDirectoryUtils::CreateDirectoryA(name.c_str()));
  EXPECT_TRUE(UDirectoryUtils::CreateDirectoryIfNotExist((name + "/").c_str()));
  // CreateDirectoryA makes one level and fails while a is missing; CreateDirectoryIfNotExist makes
  // both a and b.
  EXPECT_FALSE(UDirectoryUtils::CreateDirectoryA(folder.Path("a/b").c_str()));
  EXPECT_TRUE(UDirectoryUtils::CreateDirectoryIfNotExist(folder.Path("a/b/").c_str()));
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path("a/b")));
}

} // namespace
