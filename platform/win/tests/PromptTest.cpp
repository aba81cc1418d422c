/*
 * Checks message boxes and file dialogs without showing any, by installing ScriptedUser as the
 * prompt handler. A test sets sAnswer, and sAnswerPaths where paths matter, before it calls the
 * dialog. The handler saves the question in sPrompts and gives those answers back. SetUp clears
 * just the saved questions, so answers carry over from one test to the next.
 */
#include "windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<QZPROMPT> sPrompts;
std::vector<std::string> sAnswerPaths;
INT_PTR sAnswer = 0;

INT_PTR ScriptedUser(QZPROMPT* prompt)
{
  // Saved before the answers are filled in, so the tests see the prompt as it was asked.
  sPrompts.push_back(*prompt);
  prompt->paths = sAnswerPaths;
  prompt->filterIndex = 1;
  return sAnswer;
}

class PromptTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    sPrompts.clear();
    previous = QzSetPromptHandler(ScriptedUser);
  }
  void TearDown() override { QzSetPromptHandler(previous); }
  QZPROMPTPROC previous = nullptr;
};

TEST_F(PromptTest, MessageBoxAnswersTheUsersButton)
{
  sAnswer = IDNO;
  EXPECT_EQ(MessageBox(nullptr, "x.avi already exists. Do you want to overwrite?", "Pictavo", MB_YESNO), IDNO);
  ASSERT_EQ(sPrompts.size(), 1u);
  EXPECT_EQ(sPrompts[0].kind, QZPROMPT_MESSAGEBOX);
  EXPECT_STREQ(sPrompts[0].caption, "Pictavo");
  EXPECT_EQ(sPrompts[0].type, UINT(MB_YESNO));
}

struct FileBox {
  FileBox(DWORD flags, const char* defaultExtension)
  {
    box.lStructSize = sizeof(box);
    // Pairs of description and pattern, each ended by a zero. The literal's own zero closes the
    // list.
    box.lpstrFilter = "Test (*.tst)\0*.tst\0All Files\0*.*\0";
    box.nFilterIndex = 1;
    // Points into this same object, so a copied FileBox would still write to the buffer of the
    // first.
    box.lpstrFile = buffer;
    box.nMaxFile = sizeof(buffer);
    box.lpstrDefExt = defaultExtension;
    box.Flags = flags;
    box.lpstrTitle = "Open File";
  }
  OPENFILENAME box{};
  char buffer[64] = {};
};

TEST_F(PromptTest, OpenBoxGivesTheChosenPath)
{
  sAnswer = TRUE;
  sAnswerPaths = {"/tmp/show.tst"};
  FileBox open(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, "tst");
  ASSERT_TRUE(GetOpenFileName(&open.box));
  EXPECT_STREQ(open.buffer, "/tmp/show.tst");
  // In "/tmp/show.tst" the name starts at index 5 and "tst" at index 10.
  EXPECT_EQ(open.box.nFileOffset, 5);
  EXPECT_EQ(open.box.nFileExtension, 10);
  EXPECT_EQ(sPrompts[0].kind, QZPROMPT_OPENFILE);
  EXPECT_STREQ(sPrompts[0].caption, "Open File");
}

TEST_F(PromptTest, SaveBoxAddsTheDefaultExtension)
{
  sAnswer = TRUE;
  sAnswerPaths = {"/tmp/show"};
  FileBox save(OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, "tst");
  ASSERT_TRUE(GetSaveFileName(&save.box));
  EXPECT_STREQ(save.buffer, "/tmp/show.tst");
}

TEST_F(PromptTest, SeveralFilesComeAsFolderAndNames)
{
  sAnswer = TRUE;
  sAnswerPaths = {"/tmp/a.jpg", "/tmp/b.jpg"};
  FileBox open(OFN_ALLOWMULTISELECT | OFN_EXPLORER, nullptr);
  ASSERT_TRUE(GetOpenFileName(&open.box));
  std::string result(open.buffer, 20);
  // The list takes 18 bytes: "/tmp", "a.jpg" and "b.jpg" with their zeros, then a closing zero.
  // The last two compared are untouched zeros of the buffer.
  EXPECT_EQ(result, std::string("/tmp\0a.jpg\0b.jpg\0\0", 19) + '\0');
}

TEST_F(PromptTest, CancelAndTooSmallBuffersFail)
{
  sAnswer = FALSE;
  FileBox open(0, nullptr);
  EXPECT_FALSE(GetOpenFileName(&open.box));
  // Cancelling also returns false, and error 0 is what tells it from a failure.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  sAnswer = TRUE;
  // 109 characters cannot fit the 64-byte buffer.
  sAnswerPaths = {"/tmp/" + std::string(100, 'x') + ".tst"};
  EXPECT_FALSE(GetOpenFileName(&open.box));
  EXPECT_EQ(CommDlgExtendedError(), DWORD(FNERR_BUFFERTOOSMALL));
}

}  // namespace
