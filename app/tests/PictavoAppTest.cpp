#include "CPictavoApp.h"
#include "CPictavoFrame.h"
#include "DXVersionProbe.h"
#include "resource.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> sMessages;

INT_PTR RecordMessage(QZPROMPT* prompt)
{
  sMessages.push_back(prompt->text);
  return IDOK;
}

int VisibleTopLevels()
{
  int count = 0;
  for (QWidget* widget : QApplication::topLevelWidgets())
    count += widget->isVisible();
  return count;
}

// The caption as built for this test program, whose own file carries no version.
std::string ExpectedCaption(const char* document)
{
  char self[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, self, MAX_PATH);
  return std::string(CPictavoFrame::BuildCaption(self, document));
}

CString Caption(CWnd* window)
{
  CString caption;
  window->GetWindowText(caption);
  return caption;
}

class PictavoAppTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    QzEnsureApplication();
    sMessages.clear();
    mPrevious = QzSetPromptHandler(RecordMessage);
  }
  void TearDown() override
  {
    if (app.m_pMainWnd)
      app.m_pMainWnd->DestroyWindow();
    QzProcessPendingMessages();
    QzSetPromptHandler(mPrevious);
    DXVersionProbe::answer = 0;
  }
  CPictavoFrame* Frame() { return static_cast<CPictavoFrame*>(app.m_pMainWnd); }
  // Starts as the program does with that command-line tail.
  BOOL Start(const char* commandLine)
  {
    mCommandLine = commandLine;
    app.m_lpCmdLine = const_cast<LPSTR>(static_cast<LPCSTR>(mCommandLine));
    return app.InitInstance();
  }

  CPictavoApp app;
  CString mCommandLine;
  QZPROMPTPROC mPrevious = nullptr;
};

TEST(PictavoCaptionTest, NamesProductVersionAndTheDocumentsFile)
{
  const std::string version = QZ_VERSION_TEXT;
  const struct {
    const char* document;
    std::string caption;
  } cases[] = {
      {"", "Quorvane Pictavo " + version},
      {nullptr, "Quorvane Pictavo " + version},
      {"/home/me/My Shows/show.ptv", "Quorvane Pictavo " + version + " - show.ptv"},
      {"show.ptv", "Quorvane Pictavo " + version + " - show.ptv"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(std::string(CPictavoFrame::BuildCaption(QZ_PICTAVO, c.document)), c.caption) << (c.document ? c.document : "null");
}

TEST(PictavoCommandLineTest, QuotesAroundThePathGo)
{
  const struct {
    const char* tail;
    const char* path;
  } cases[] = {
      {"", ""},
      {"\"/home/me/My Shows/a.ptv\"", "/home/me/My Shows/a.ptv"},
      {"/home/me/My Shows/a.ptv", "/home/me/My Shows/a.ptv"},
      {"\"", "\""},
      {"\"\"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CPictavoApp::DocumentPathFromCommandLine(c.tail), c.path) << c.tail;
}

TEST_F(PictavoAppTest, AnOldMediaPlatformEndsTheProgramBeforeAnyWindow)
{
  DXVersionProbe::answer = 0x700;
  int before = VisibleTopLevels();
  EXPECT_FALSE(Start("show.ptv"));
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  EXPECT_EQ(VisibleTopLevels(), before);
  ASSERT_EQ(sMessages.size(), 1U);
  EXPECT_NE(sMessages[0].find("DirectX 8.0"), std::string::npos);
  // The settings' key is set after the check, so nothing of it happened either.
  EXPECT_EQ(app.m_pszRegistryKey, nullptr);
}

TEST_F(PictavoAppTest, StartsWithMenuBarsIconAndTheDocumentInTheCaption)
{
  ASSERT_TRUE(Start("\"/tmp/My Shows/show.ptv\""));
  CPictavoFrame* frame = Frame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->IsWindowVisible());
  EXPECT_TRUE(sMessages.empty());
  EXPECT_STREQ(app.m_pszRegistryKey, "Quorvane");
  EXPECT_EQ(frame->GetDocumentPath(), "/tmp/My Shows/show.ptv");
  EXPECT_EQ(std::string(Caption(frame)), ExpectedCaption("show.ptv"));
  EXPECT_NE(frame->GetIcon(TRUE), nullptr);
  EXPECT_FALSE(frame->GetExStyle() & WS_EX_CLIENTEDGE);

  HMENU menu = ::GetMenu(frame->m_hWnd);
  ASSERT_NE(menu, nullptr);
  const char* menus[] = {"&File", "&Edit", "Slide", "&View", "&Help"};
  ASSERT_EQ(::GetMenuItemCount(menu), 5);
  for (int i = 0; i < 5; ++i) {
    char text[64] = {};
    ::GetMenuString(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, menus[i]);
  }
  char item[64] = {};
  ::GetMenuString(menu, ID_FILE_EXPORTWMV, item, sizeof item, MF_BYCOMMAND);
  EXPECT_STREQ(item, "Export Windows Media Video...");
  ::GetMenuString(menu, ID_HELP_WEBSITE, item, sizeof item, MF_BYCOMMAND);
  EXPECT_STREQ(item, "Go to Quorvane Web Site");

  const UINT buttons[] = {ID_FILE_NEW,  ID_FILE_OPEN,    ID_FILE_SAVE,    ID_SEPARATOR,
                          ID_SLIDE_ADD, ID_SLIDE_REMOVE, ID_SLIDE_MOVEUP, ID_SLIDE_MOVEDOWN};
  ASSERT_EQ(frame->m_wndToolBar.GetCount(), 8);
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(frame->m_wndToolBar.GetItemID(i), buttons[i]);
  EXPECT_TRUE(frame->m_wndToolBar.GetBarStyle() & CBRS_FLYBY);
  EXPECT_EQ(frame->m_wndReBar.GetBandChild(0), &frame->m_wndToolBar);
  const char* panes[] = {"Ready", "CAP", "NUM", "SCRL"};
  ASSERT_EQ(frame->m_wndStatusBar.GetCount(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(i), panes[i]);
  CWnd* pane = frame->GetDlgItem(AFX_IDW_PANE_FIRST);
  ASSERT_NE(pane, nullptr);
  EXPECT_TRUE(pane->IsWindowVisible());
}

TEST_F(PictavoAppTest, CommandsNobodyHandlesAreDisabledAndTheViewCommandsWork)
{
  ASSERT_TRUE(Start(""));
  CPictavoFrame* frame = Frame();
  EXPECT_EQ(std::string(Caption(frame)), ExpectedCaption(""));
  HMENU edit = ::GetSubMenu(::GetMenu(frame->m_hWnd), 1);
  frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(edit), 1);
  for (UINT id : {ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_CLEAR, ID_EDIT_SELECT_ALL})
    EXPECT_TRUE(::GetMenuState(edit, id, MF_BYCOMMAND) & MF_GRAYED) << id;
  HMENU help = ::GetSubMenu(::GetMenu(frame->m_hWnd), 4);
  frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(help), 4);
  EXPECT_FALSE(::GetMenuState(help, ID_APP_ABOUT, MF_BYCOMMAND) & MF_GRAYED);

  frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
  EXPECT_FALSE(frame->m_wndStatusBar.IsWindowVisible());
  frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR, 0);
  EXPECT_FALSE(frame->m_wndReBar.IsWindowVisible());
  CRect client, pane;
  frame->GetClientRect(&client);
  frame->GetDlgItem(AFX_IDW_PANE_FIRST)->GetWindowRect(&pane);
  EXPECT_EQ(pane.Size(), client.Size());
}

TEST_F(PictavoAppTest, TheDocumentFileChangeRebuildsTheCaption)
{
  ASSERT_TRUE(Start("show.ptv"));
  CPictavoFrame* frame = Frame();
  frame->SetWindowText("stale");
  EXPECT_TRUE(frame->ListenToMessage(CPictavoFrame::kDocumentFileChanged, nullptr, nullptr));
  EXPECT_EQ(std::string(Caption(frame)), ExpectedCaption("show.ptv"));
  frame->LoadData("");
  EXPECT_EQ(std::string(Caption(frame)), ExpectedCaption(""));
  EXPECT_FALSE(frame->ListenToMessage(42, nullptr, nullptr));
}

}  // namespace
