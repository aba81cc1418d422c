/*
 * Tests the folder prompt without showing one: a prompt handler stands in for the user, records
 * what the prompt was given and answers from sUser.pick. SetUp clears that shared record and
 * installs the handler, and TearDown puts the previous one back, so a test only sets pick before
 * it prompts.
 */
#include "CDirectoryPrompter.h"

#include "afx.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Answers the folder browser as a user would; keeps what the browser showed.
struct SFolderUser {
  std::string pick;
  std::string title;
  std::string openedOn;
  UINT flags = 0;
  int boxes = 0;
};
SFolderUser sUser;

INT_PTR Answer(QZPROMPT* prompt)
{
  EXPECT_EQ(prompt->kind, QZPROMPT_FOLDER);
  ++sUser.boxes;
  sUser.title = prompt->caption ? prompt->caption : "";
  sUser.openedOn = prompt->text ? prompt->text : "";
  sUser.flags = static_cast<BROWSEINFO*>(prompt->details)->ulFlags;
  // An empty pick plays a cancel: FALSE goes back and no path is added.
  if (sUser.pick.empty())
    return FALSE;
  prompt->paths.push_back(sUser.pick);
  return TRUE;
}

class CDirectoryPrompterTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    QzEnsureApplication();
    sUser = SFolderUser();
    mPrevious = QzSetPromptHandler(Answer);
  }
  void TearDown() override { QzSetPromptHandler(mPrevious); }

  QZPROMPTPROC mPrevious = nullptr;
};

TEST_F(CDirectoryPrompterTest, OpensOnTheDefaultAndAnswersTheChosenFolder)
{
  CDirectoryPrompter prompter;
  prompter.SetDefaultPath("/home/user/Pictures");
  sUser.pick = "/home/user/Pictures/Holiday";
  ASSERT_TRUE(prompter.PromptOpen());
  EXPECT_EQ(sUser.title, "Browse...");
  EXPECT_EQ(sUser.openedOn, "/home/user/Pictures");
  EXPECT_EQ(sUser.flags, 0x269u);
  EXPECT_EQ(prompter.GetPath(), "/home/user/Pictures/Holiday");

  prompter.SetTitle("Output folder");
  prompter.SetDefaultPath("");
  ASSERT_TRUE(prompter.PromptSaveAs());
  EXPECT_EQ(sUser.title, "Output folder");
  EXPECT_EQ(sUser.openedOn, "");
  // Compared with 0x269 for opening, saving leaves out the 0x200 bit.
  EXPECT_EQ(sUser.flags, 0x69u);
}

TEST_F(CDirectoryPrompterTest, CancelKeepsThePath)
{
  CDirectoryPrompter prompter;
  sUser.pick = "/first";
  ASSERT_TRUE(prompter.Prompt());
  sUser.pick.clear();
  EXPECT_FALSE(prompter.Prompt());
  EXPECT_EQ(prompter.GetPath(), "/first");
  // Two boxes show that the second prompt was really put up and cancelled, not skipped.
  EXPECT_EQ(sUser.boxes, 2);
}

} // namespace
