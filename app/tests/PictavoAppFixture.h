// Starts the program as its entry does, with its settings in a temporary store where the
// filter module is registered, and stands in
// for the user at message boxes and file prompts: every message is kept, Yes/No questions get
// the answer set, and an open or save prompt picks the paths set.
#pragma once

#include "CPictavoApp.h"
#include "CPictavoFrame.h"
#include "FilterModule.h"
#include "TemporaryRegistry.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

struct SScriptedUser {
  std::vector<std::string> messages;
  INT_PTR answer = IDYES;
  std::vector<std::string> picks;
  int filePrompts = 0;
};

inline SScriptedUser sUser;

inline INT_PTR AnswerAsScripted(QZPROMPT* prompt)
{
  if (prompt->kind == QZPROMPT_MESSAGEBOX) {
    sUser.messages.push_back(prompt->text ? prompt->text : "");
    return (prompt->type & MB_YESNO) == MB_YESNO ? sUser.answer : IDOK;
  }
  ++sUser.filePrompts;
  if ((prompt->kind != QZPROMPT_OPENFILE && prompt->kind != QZPROMPT_SAVEFILE) || sUser.picks.empty())
    return FALSE;
  prompt->paths = sUser.picks;
  prompt->filterIndex = 1;
  return TRUE;
}

class PictavoAppFixture : public ::testing::Test {
protected:
  void SetUp() override
  {
    QzEnsureApplication();
    ASSERT_TRUE(RegisterFilterModule());
    sUser = SScriptedUser();
    mPrevious = QzSetPromptHandler(AnswerAsScripted);
  }
  void TearDown() override
  {
    Close();
    QzSetPromptHandler(mPrevious);
  }
  // Closes the main window without the quit a main window posts as it goes, which would end
  // every modal loop of the tests that follow in this process.
  void Close()
  {
    CWnd* frame = app.m_pMainWnd;
    app.m_pMainWnd = nullptr;
    if (frame)
      frame->DestroyWindow();
    QzProcessPendingMessages();
  }
  CPictavoFrame* Frame() { return static_cast<CPictavoFrame*>(app.m_pMainWnd); }
  CPictavoPanel& Panel() { return Frame()->GetPanel(); }
  CSlideShow& Show() { return *static_cast<CSlideShow*>(Panel().GetObjectA()); }
  // Starts as the program does with that command-line tail.
  BOOL Start(const char* commandLine)
  {
    mCommandLine = commandLine;
    app.m_lpCmdLine = const_cast<LPSTR>(static_cast<LPCSTR>(mCommandLine));
    return app.InitInstance();
  }
  void Command(UINT id) { Frame()->SendMessage(WM_COMMAND, id, 0); }
  static int VisibleTopLevels()
  {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
      count += widget->isVisible();
    return count;
  }

  TemporaryRegistry registry;
  CPictavoApp app;
  CString mCommandLine;
  QZPROMPTPROC mPrevious = nullptr;
};
