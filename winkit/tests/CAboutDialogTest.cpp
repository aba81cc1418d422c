/*
 * Drives the About box through its real window. Each test first hands WhenBoxOpens a callback and
 * then calls CAboutDialog::About; the callback reads the controls and clicks OK so that About can
 * return. One fixture adds files to the application directory and compares the box's list with the
 * directory's contents. The other puts addresses in settings.ini, presses "More..." and looks at
 * what UrlRecorder caught.
 */
#include "CAboutDialog.h"

#include "CVersion.h"
#include "ModalBox.h"
#include "UDirectoryUtils.h"
#include "UrlRecorder.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace {

// The application directory is the test program's folder: the tests put a library and a
// folder named like one there for the time of a test; only the test of "More..." touches
// its settings file, so tests running side by side never share it.
class CAboutDialogTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    QzEnsureApplication();
    std::string folder(UDirectoryUtils::GetAppDirectory());
    // The process id keeps test processes that run side by side from using the same names.
    std::string stem = "qzabout" + std::to_string(::getpid());
    mLibrary = folder + "lib" + stem + ".so";
    mFolderLikeLibrary = folder + stem + ".so";
    // A copied library guarantees at least one entry to list.
    std::filesystem::copy_file(std::string(QZ_BIN_DIR) + "/libqzwinkit.so", mLibrary,
                               std::filesystem::copy_options::overwrite_existing);
    // A listing that went by the extension alone would wrongly show this folder.
    std::filesystem::create_directory(mFolderLikeLibrary);
  }
  void TearDown() override
  {
    std::filesystem::remove(mLibrary);
    std::filesystem::remove_all(mFolderLikeLibrary);
    QzProcessPendingMessages();
  }

  std::string mLibrary;
  std::string mFolderLikeLibrary;
};

// Leaves the folder's libraries alone, so the listing test beside it sees a steady folder.
class CAboutDialogMoreTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    QzEnsureApplication();
    // A file left by an earlier run would hide the default page that the first press must find.
    std::filesystem::remove(mSettings);
  }
  void TearDown() override
  {
    std::filesystem::remove(mSettings);
    QzProcessPendingMessages();
  }

  std::string mSettings = std::string(UDirectoryUtils::GetAppDirectory()) + "settings.ini";
};

TEST_F(CAboutDialogTest, ListsEachLibraryOfTheApplicationDirectoryOnce)
{
  std::map<std::string, std::string> expected;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(UDirectoryUtils::GetAppDirectory())))
    if (entry.is_regular_file() && entry.path().extension() == ".so")
      expected[entry.path().filename().string()] = CVersion(entry.path().c_str()).GetVersionText();
  // Without this check, an empty list would equal an empty expectation and pass.
  ASSERT_EQ(expected.count(std::filesystem::path(mLibrary).filename().string()), 1u);

  char program[MAX_PATH];
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  std::string ownVersion = CVersion(program).GetVersionText();
  std::map<std::string, std::string> listed;
  // If the box never opened, the checks in the callback would not run; this flag turns that into a
  // failure.
  bool opened = false;
  WhenBoxOpens([&](HWND box) {
    ASSERT_NE(box, nullptr);
    opened = true;
    EXPECT_EQ(TextOf(box), "About Quorvane Pictavo");
    EXPECT_EQ(TextOf(GetDlgItem(box, 1018)), "Quorvane Pictavo");
    EXPECT_EQ(TextOf(GetDlgItem(box, 1019)), ownVersion.c_str());
    HWND list = GetDlgItem(box, 1020);
    EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 0, 0), 240);
    EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 1, 0), 80);
    for (int row = 0; row < SendMessage(list, LVM_GETITEMCOUNT, 0, 0); ++row) {
      char name[256] = {0}, version[64] = {0};
      // Zeroed, so iSubItem 0 reads the name first; the same item then reads column 1, the
      // version.
      LVITEM item{};
      item.pszText = name;
      item.cchTextMax = sizeof name;
      SendMessage(list, LVM_GETITEMTEXT, WPARAM(row), reinterpret_cast<LPARAM>(&item));
      item.iSubItem = 1;
      item.pszText = version;
      item.cchTextMax = sizeof version;
      SendMessage(list, LVM_GETITEMTEXT, WPARAM(row), reinterpret_cast<LPARAM>(&item));
      // emplace returns false for a name already present, so a duplicate row fails here; comparing
      // the maps alone would not show it.
      EXPECT_TRUE(listed.emplace(name, version).second) << "listed twice: " << name;
    }
    // The banner is the template's picture.
    bool banner = false;
    // 396 is the pixel width of the banner bitmap in the toolkit's resources.
    for (QLabel* label : WidgetOfWindow(box)->findChildren<QLabel*>())
      banner = banner || label->pixmap().width() == 396;
    EXPECT_TRUE(banner);
    Click(box, IDOK);
  });
  CAboutDialog::About("Quorvane Pictavo");
  EXPECT_TRUE(opened);
  EXPECT_EQ(listed, expected);
}

TEST_F(CAboutDialogMoreTest, OpensOnlyAWebAddress)
{
  UrlRecorder desktop;
  // The clicks are arranged before About is called, because About does not return until the box
  // closes. OK follows "More..." since the box stays open after it.
  auto pressMore = [] {
    WhenBoxOpens([](HWND box) {
      ASSERT_NE(box, nullptr);
      Click(box, 1023);
      Click(box, IDOK);
    });
    CAboutDialog::About("Quorvane Pictavo");
  };
  pressMore();
  // With no settings file the default page is opened and also written to the file, as the read
  // below confirms.
  EXPECT_EQ(desktop.mOpened, QStringList({CAboutDialog::kDefaultWebPage}));
  char text[256];
  GetPrivateProfileStringA("Link", "WebPage", "", text, sizeof text, mSettings.c_str());
  EXPECT_STREQ(text, CAboutDialog::kDefaultWebPage);

  WritePrivateProfileStringA("Link", "WebPage", "http://example.org/more", mSettings.c_str());
  pressMore();
  EXPECT_EQ(desktop.mOpened.size(), 2);
  EXPECT_EQ(desktop.mOpened.back(), "http://example.org/more");
  // The press must leave an existing entry as it was, not write the default over it.
  GetPrivateProfileStringA("Link", "WebPage", "", text, sizeof text, mSettings.c_str());
  EXPECT_STREQ(text, "http://example.org/more");

  // A program or a local file named there is never started.
  for (const char* target : {"/bin/sh", mSettings.c_str(), "xterm -e sh"}) {
    WritePrivateProfileStringA("Link", "WebPage", target, mSettings.c_str());
    pressMore();
  }
  // Still the two addresses from before: the three presses in the loop added nothing.
  EXPECT_EQ(desktop.mOpened.size(), 2);
}

} // namespace
