/*
 * Tests the file open and save boxes without a user: a prompt handler answers each box from a
 * script and keeps what the box was given. A test fills in the script, prompts, and compares the
 * kept settings and the files the prompter hands back. Script and record share one global object,
 * which is reset before each test. The filter remembered from one prompter to the next goes
 * through a registry entry backed by an ini file in a temporary folder.
 */
#include "CFilePrompter.h"

#include "TempFolder.h"
#include "afx.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Answers the file boxes as a user would: keeps what the box showed, then picks the
// scripted files and filter, or cancels when there are none.
struct SScriptedUser {
  std::vector<std::string> picks;
  DWORD filterIndex = 0;
  // What the last box showed.
  QZPROMPTKIND kind{};
  std::string title;
  std::vector<std::string> filters;
  DWORD initialIndex = 0;
  std::string defaultExtension;
  std::string initialName;
  DWORD flags = 0;
};
// Global because the handler is a plain function that gets nothing but the prompt.
SScriptedUser sUser;

INT_PTR Answer(QZPROMPT* prompt)
{
  // The details are taken for an OPENFILENAME without a check, so this handler suits file boxes
  // only.
  auto* box = static_cast<OPENFILENAME*>(prompt->details);
  sUser.kind = prompt->kind;
  sUser.title = box->lpstrTitle ? box->lpstrTitle : "";
  sUser.filters.clear();
  // The filter is a run of zero-terminated strings closed by an empty one, with labels and
  // patterns in turn, so two filters give four entries. A null filter gives none.
  for (const char* item = box->lpstrFilter; item && *item; item += std::strlen(item) + 1)
    sUser.filters.push_back(item);
  sUser.initialIndex = box->nFilterIndex;
  sUser.defaultExtension = box->lpstrDefExt ? box->lpstrDefExt : "";
  sUser.initialName = box->lpstrFile ? box->lpstrFile : "";
  sUser.flags = box->Flags;
  prompt->paths = sUser.picks;
  prompt->filterIndex = sUser.filterIndex;
  // With no picks the answer is 0, which the prompter takes as Cancel.
  return !sUser.picks.empty();
}

class CFilePrompterTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    QzEnsureApplication();
    sUser = SScriptedUser();
    // The earlier handler is kept so that TearDown can put it back for the tests that follow.
    mPrevious = QzSetPromptHandler(Answer);
    mIni.SetIniFile(mFolder.Path("settings.ini").c_str());
  }
  void TearDown() override { QzSetPromptHandler(mPrevious); }

  QZPROMPTPROC mPrevious = nullptr;
  TempFolder mFolder;
  CIniProfile mIni;
  // Holds the address of mIni, so it must be declared after it: members are built in this order
  // and destroyed in reverse.
  CRegistry mMemory{"Open", "Graph Type", &mIni};
};

TEST_F(CFilePrompterTest, PatternsGetTheirWildcard)
{
  CFilePrompter prompter(nullptr);
  prompter.AddFilter("jpg", "JPEG");
  prompter.AddFilter("*.jpg;*.jpeg", "JPEG");
  sUser.picks = {"/pictures/a.jpg"};
  ASSERT_TRUE(prompter.PromptOpen(false));
  // The bare "jpg" becomes "*.jpg", while a pattern that already has wildcards stays as it is.
  // Opening adds "All Files" at the end.
  EXPECT_EQ(sUser.filters, (std::vector<std::string>{"JPEG", "*.jpg", "JPEG", "*.jpg;*.jpeg", "All Files", "*.*"}));
  EXPECT_EQ(sUser.title, "Open File");
  // The mask includes the multiple selection flag, so the comparison also shows that it is off.
  EXPECT_EQ(sUser.flags & (OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT),
            DWORD(OFN_HIDEREADONLY | OFN_FILEMUSTEXIST));
}

TEST_F(CFilePrompterTest, TheFilterChosenLastIsRemembered)
{
  {
    CFilePrompter prompter(&mMemory);
    prompter.AddFilter("bmp", "Windows Bitmap (*.bmp)");
    prompter.AddFilter("jpg", "JPEG (*.jpg)");
    sUser.picks = {"/pictures/a.gif"};
    // Filters count from 1: 1 is the bitmap, 2 is JPEG and 3 is the added "All Files".
    sUser.filterIndex = 3;
    ASSERT_TRUE(prompter.PromptOpen(false));
    // Nothing is remembered yet, so the box starts at the first filter.
    EXPECT_EQ(sUser.initialIndex, 1u);
    // Each filter takes two entries, so the third label is at index 4.
    EXPECT_EQ(sUser.filters[4], "All Files");
  }
  EXPECT_EQ(mMemory.GetValue(1), 3u);
  CFilePrompter next(&mMemory);
  next.AddFilter("bmp", "Windows Bitmap (*.bmp)");
  next.AddFilter("jpg", "JPEG (*.jpg)");
  // Without picks the box is cancelled: it still opens at the remembered filter 3, and the stored
  // value stays.
  sUser.picks.clear();
  EXPECT_FALSE(next.PromptOpen(false));
  EXPECT_EQ(sUser.initialIndex, 3u);
  EXPECT_EQ(next.GetSelectedCount(), 0);
  EXPECT_EQ(mMemory.GetValue(1), 3u);
}

TEST_F(CFilePrompterTest, EveryPickedFileComesBackWithItsExtension)
{
  CFilePrompter prompter(nullptr);
  prompter.AddFilter("jpg", "JPEG");
  // The 400 paths come to more than 28,000 characters, far more than a buffer for a single path
  // would hold. Odd numbers end in .JPG, even ones in .jpeg.
  for (int i = 0; i < 400; ++i)
    sUser.picks.push_back("/a/folder/with/a/rather/long/name/for/pictures/holiday picture " + std::to_string(i) +
                          (i % 2 ? ".JPG" : ".jpeg"));
  sUser.picks.push_back("/a/folder/README");
  ASSERT_TRUE(prompter.PromptOpen(true));
  EXPECT_TRUE(sUser.flags & OFN_ALLOWMULTISELECT);
  ASSERT_EQ(prompter.GetSelectedCount(), 401);
  CString extension;
  EXPECT_EQ(prompter.GetFile(1, extension), sUser.picks[1].c_str());
  // The extension comes without its dot and in the case of the file name.
  EXPECT_EQ(extension, "JPG");
  prompter.GetFile(0, extension);
  EXPECT_EQ(extension, "jpeg");
  prompter.GetFile(400, extension);
  // README has no dot, so its extension is empty.
  EXPECT_EQ(extension, "");
}

TEST_F(CFilePrompterTest, SavingTakesThePatternsExtension)
{
  CFilePrompter prompter(nullptr);
  prompter.AddFilter("ptv", "Slide Show (*.ptv)");
  prompter.SetDefault("Holiday");
  // The picked name has no extension, so the ".ptv" found below was added by the prompter.
  sUser.picks = {mFolder.Path("show")};
  ASSERT_TRUE(prompter.PromptSaveAs());
  EXPECT_EQ(sUser.kind, QZPROMPT_SAVEFILE);
  EXPECT_EQ(sUser.title, "Save File");
  EXPECT_EQ(sUser.defaultExtension, "ptv");
  EXPECT_EQ(sUser.initialName, "Holiday");
  // Unlike opening, saving offers no "All Files".
  EXPECT_EQ(sUser.filters, (std::vector<std::string>{"Slide Show (*.ptv)", "*.ptv"}));
  EXPECT_TRUE(sUser.flags & OFN_OVERWRITEPROMPT);
  CString extension;
  EXPECT_EQ(prompter.GetFile(0, extension), (mFolder.Path("show") + ".ptv").c_str());
  EXPECT_EQ(extension, "ptv");
}

TEST_F(CFilePrompterTest, CancelChangesNothing)
{
  CFilePrompter prompter(&mMemory);
  prompter.AddFilter("ptv", "Slide Show");
  // SetUp cleared the picks, so the box is cancelled.
  EXPECT_FALSE(prompter.PromptSaveAs());
  EXPECT_EQ(prompter.GetSelectedCount(), 0);
  // Getting back the fallback 7 shows that nothing was stored.
  EXPECT_EQ(mMemory.GetValue(7), 7u);
}

} // namespace
