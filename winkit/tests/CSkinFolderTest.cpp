/*
 * Tests skin folders, each with a skin.ini, and named locations that keep a window's place in a
 * section of that file. The first folder alive is published as sSkinFolder, and locations load and
 * save through whichever folder is published at that moment. LoadAll, SaveAll and a change of
 * folder reach the locations as broadcasts, while Load and Save act on a single one and report
 * success. The expected numbers come from the blue and green test skins.
 */
#include "CSkinFolder.h"
#include "CSkinLocation.h"
#include "TempFolder.h"
#include "TestApplication.h"
#include "UWindowsUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// Counts the folder's load and save broadcasts.
class SkinMessages : public CListener {
public:
  bool ListenToMessage(long message, const void* p, const void* q) override
  {
    if (message == CSkinFolder::kLoadSkin || message == CSkinFolder::kSaveSkin) {
      ++count;
      return true;
    }
    return CListener::ListenToMessage(message, p, q);
  }
  int count = 0;
};

struct Place {
  unsigned long left, top, width, height;
};

Place PlaceOf(CSkinLocation& location)
{
  return Place{location.GetLeft(), location.GetTop(), location.GetWidth(), location.GetHeight()};
}

// Compares field by field, so a failure shows which of the four numbers is off.
void ExpectPlace(CSkinLocation& location, Place expected)
{
  Place place = PlaceOf(location);
  EXPECT_EQ(place.left, expected.left);
  EXPECT_EQ(place.top, expected.top);
  EXPECT_EQ(place.width, expected.width);
  EXPECT_EQ(place.height, expected.height);
}

// The two skins of the fixtures, copied so that saving leaves the fixtures alone.
class CSkinFolderTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // copy without options takes the files directly inside each skin's folder and no subfolders,
    // and creates the target folder.
    for (const char* skin : {"blue", "green"})
      std::filesystem::copy(std::string(QZ_TEST_DATA_DIR) + "/skins/" + skin, mTemp.Path(skin));
  }
  // The closing '/' is needed because the INI path is this text with "skin.ini" appended.
  std::string Folder(const char* skin) const { return mTemp.Path(skin) + "/"; }

  TempFolder mTemp;
};

TEST_F(CSkinFolderTest, FirstFolderIsTheSkinFolderWithItsIniFile)
{
  EXPECT_EQ(CSkinFolder::sSkinFolder, nullptr);
  {
    CSkinFolder first(Folder("blue").c_str());
    CSkinFolder second(Folder("green").c_str());
    EXPECT_EQ(CSkinFolder::sSkinFolder, &first);
    EXPECT_EQ(std::string(first.GetIniFile()->GetInitFile()), Folder("blue") + "skin.ini");
    EXPECT_EQ(std::string(second.GetFolder()), Folder("green"));
  }
  // The static pointer must be cleared with the folder it names, or later locations would use a
  // destroyed object.
  EXPECT_EQ(CSkinFolder::sSkinFolder, nullptr);
}

TEST_F(CSkinFolderTest, SameFolderBroadcastsNothingAnotherReloadsEveryLocation)
{
  CSkinFolder folder(Folder("blue").c_str());
  SkinMessages messages;
  folder.AddListener(&messages);
  CSkinLocation player("Player"), browser("Browser");
  CSkinFolder::LoadAll();
  ExpectPlace(player, {10, 20, 300, 200});
  // Blue's browser section holds no width or height, so both keep their initial 0.
  ExpectPlace(browser, {400, 30, 0, 0});
  // An unsaved change serves as a marker: any reload would turn it back into 10.
  player.SetLeft(1);
  folder.SetFolder(Folder("blue").c_str());
  EXPECT_EQ(messages.count, 1);
  EXPECT_EQ(player.GetLeft(), 1u);

  folder.SetFolder(Folder("green").c_str());
  EXPECT_EQ(messages.count, 2);
  ExpectPlace(player, {50, 60, 320, 240});
  ExpectPlace(browser, {5, 6, 150, 100});
}

TEST_F(CSkinFolderTest, MissingKeyKeepsItsValue)
{
  CSkinFolder folder(Folder("blue").c_str());
  CSkinLocation browser("Browser");
  // Values unlike the initial 0 prove that a missing key leaves the field alone and does not reset
  // it.
  browser.SetWidth(77);
  browser.SetHeight(88);
  ASSERT_TRUE(browser.Load());
  ExpectPlace(browser, {400, 30, 77, 88});
}

TEST_F(CSkinFolderTest, SavedPlaceIsReadBackFromTheFile)
{
  CSkinFolder folder(Folder("green").c_str());
  CSkinLocation editor("Editor");
  editor.SetLeft(11);
  editor.SetTop(12);
  editor.SetWidth(13);
  editor.SetHeight(14);
  CSkinFolder::SaveAll();
  // A second location on the same section has never held these numbers, so it can only get them
  // from the file.
  CSkinLocation reader("Editor");
  ASSERT_TRUE(reader.Load());
  ExpectPlace(reader, {11, 12, 13, 14});
  EXPECT_NE(mTemp.ReadFile("green/skin.ini").find("[Editor]"), std::string::npos);
}

TEST_F(CSkinFolderTest, WithoutAFolderNothingLoadsOrSaves)
{
  CSkinLocation orphan("Player");
  orphan.SetLeft(3);
  EXPECT_FALSE(orphan.Load());
  EXPECT_FALSE(orphan.Save());
  EXPECT_EQ(orphan.GetLeft(), 3u);
  // With no folder alive at its creation, the location is not registered with any broadcaster.
  EXPECT_EQ(orphan.GetBroadcasterCount(), 0);
}

TEST_F(CSkinFolderTest, LocationUsesTheFolderThatExistsWhenItLoadsAndSaves)
{
  // Held by pointer so that the folder can be destroyed while the location lives on. The location
  // must look the folder up on each call, since a pointer kept from its creation would now dangle.
  auto blue = std::make_unique<CSkinFolder>(Folder("blue").c_str());
  CSkinLocation player("Player");
  blue.reset();
  EXPECT_FALSE(player.Load());
  CSkinFolder green(Folder("green").c_str());
  ASSERT_TRUE(player.Load());
  ExpectPlace(player, {50, 60, 320, 240});
  player.SetLeft(99);
  ASSERT_TRUE(player.Save());
  CSkinLocation reader("Player");
  ASSERT_TRUE(reader.Load());
  EXPECT_EQ(reader.GetLeft(), 99u);
}

TEST_F(CSkinFolderTest, WindowMovesBackToItsSavedRectangle)
{
  CFrameWnd* frame = TestApplication::MainFrame();
  CWnd child;
  ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 15, 60, 40), frame, 1));
  CSkinFolder folder(Folder("blue").c_str());
  CSkinWindowLocation location("Player", nullptr);
  // Without a window there is nothing to move, so Load reports false although the folder and
  // section exist.
  EXPECT_FALSE(location.Load());
  // Attaching the window takes over its current rectangle at once: left 10, top 15, width 60 - 10
  // = 50 and height 40 - 15 = 25.
  location.SetWindow(&child);
  ExpectPlace(location, {10, 15, 50, 25});
  // Overwrites the Player section of the copied blue skin with that rectangle, which LoadAll then
  // applies to undo the move below.
  CSkinFolder::SaveAll();
  child.MoveWindow(100, 100, 20, 20);
  CSkinFolder::LoadAll();
  CRect rect;
  UWindowsUtils::GetInParentRect(&child, &rect);
  EXPECT_EQ(rect, CRect(10, 15, 60, 40));
  // Another skin puts the window where that skin keeps it.
  folder.SetFolder(Folder("green").c_str());
  UWindowsUtils::GetInParentRect(&child, &rect);
  // Green keeps the player at 50, 60 with size 320 by 240, so right is 50 + 320 = 370 and bottom
  // is 60 + 240 = 300.
  EXPECT_EQ(rect, CRect(50, 60, 370, 300));
}

}  // namespace
