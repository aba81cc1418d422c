/*
 * Starts the application object inside the test process and checks what a start leaves behind:
 * caption, menus, bars, loaded show and messages. The two plain tests call static helpers for the
 * caption and the command-line path and need no window. The others go through the fixture, which
 * keeps the command-line tail, runs InitInstance and collects messages in sUser. A test that needs
 * a document first writes a real one with SavedShow. The probe answer outlives a test, so it is
 * set before Start and put back in TearDown.
 */
#include "CSlideInfo.h"
#include "DXVersionProbe.h"
#include "PictavoAppFixture.h"
#include "UPersistUtils.h"
#include "resource.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The caption as built for this test program, whose own file carries no version.
std::string ExpectedCaption(const char* document)
{
  char self[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, self, MAX_PATH);
  // A started frame runs in the test executable, so the expectation takes that file's path and not
  // QZ_PICTAVO, which has a version to show.
  return std::string(CPictavoFrame::BuildCaption(self, document));
}

CString Caption(CWnd* window)
{
  CString caption;
  window->GetWindowText(caption);
  return caption;
}

class PictavoAppTest : public PictavoAppFixture {
protected:
  // The window is closed first, while its document folder still exists. The probe answer is
  // static, so 0x700 left in it would reach the next test in this process.
  void TearDown() override
  {
    PictavoAppFixture::TearDown();
    DXVersionProbe::answer = 0;
    std::filesystem::remove_all(mFolder);
  }
  // A saved show of two slides with a sound track path, in a folder with a space.
  std::string SavedShow()
  {
    std::filesystem::create_directories(mFolder);
    CSlideShow show;
    // Only paths are stored: a.jpg, b.jpg and tone.wav are never created, so this show serves for
    // counts and captions, not for an export.
    for (const char* picture : {"a.jpg", "b.jpg"}) {
      auto* slide = new CSlideInfo;
      slide->GetImageFile().SetFilePath((mFolder + "/" + picture).c_str());
      show.AddSlide(slide);
    }
    show.GetInputFile().SetFilePath((mFolder + "/tone.wav").c_str());
    std::string path = mFolder + "/show.ptv";
    // A fatal assertion is allowed only in a void function, so a failed save is recorded and the
    // path is returned all the same.
    EXPECT_TRUE(UPersistUtils::Save(path.c_str(), show));
    return path;
  }

  std::string mFolder = (std::filesystem::temp_directory_path() / ("My Shows " + std::to_string(getpid()))).string();
};

TEST(PictavoCaptionTest, NamesProductVersionAndTheDocumentsFile)
{
  const std::string version = QZ_VERSION_TEXT;
  // Null and empty both mean no document and leave out the dash; otherwise only the last part of
  // the path is shown.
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
  // Quotes go only as a pair: two of them leave an empty path, while a single one has no partner
  // and stays.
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
  // The process may already have top-level widgets, so the count is compared with this one and not
  // with zero.
  int before = VisibleTopLevels();
  EXPECT_FALSE(Start("show.ptv"));
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  EXPECT_EQ(VisibleTopLevels(), before);
  ASSERT_EQ(sUser.messages.size(), 1U);
  EXPECT_NE(sUser.messages[0].find("DirectX 8.0"), std::string::npos);
  // The settings' key is set after the check, so nothing of it happened either.
  EXPECT_EQ(app.m_pszRegistryKey, nullptr);
}

TEST_F(PictavoAppTest, StartsWithMenuBarsIconAndTheDocumentInTheCaption)
{
  std::string document = SavedShow();
  // The quoted string is a temporary. Start copies it into mCommandLine and points m_lpCmdLine at
  // the copy, which lives as long as the fixture.
  ASSERT_TRUE(Start(("\"" + document + "\"").c_str()));
  CPictavoFrame* frame = Frame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->IsWindowVisible());
  EXPECT_TRUE(sUser.messages.empty());
  EXPECT_STREQ(app.m_pszRegistryKey, "Quorvane");
  EXPECT_EQ(std::string(frame->GetDocumentPath()), document);
  EXPECT_EQ(Show().GetSlideCount(), 2);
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
  // Looking up by command finds an item inside the popups from the menu bar's handle; the popups
  // themselves were read by position.
  char item[64] = {};
  ::GetMenuString(menu, ID_FILE_EXPORTWMV, item, sizeof item, MF_BYCOMMAND);
  EXPECT_STREQ(item, "Export Windows Media Video...");
  ::GetMenuString(menu, ID_HELP_WEBSITE, item, sizeof item, MF_BYCOMMAND);
  EXPECT_STREQ(item, "Go to Quorvane Web Site");

  // The separator takes an index of its own, so seven buttons make a count of 8.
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

// A document that cannot be read is named once, and the program starts with an empty show
// and no document path, so Save asks where to save and never writes over that file.
TEST_F(PictavoAppTest, ADocumentThatCannotBeReadStartsAnEmptyUnnamedShow)
{
  std::string whole = SavedShow();
  std::ifstream in(whole, std::ios::binary);
  // The damaged cases are made from a good document's bytes, so each is wrong in one way. A reader
  // that stopped after the first complete document would accept the two longer ones.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const struct {
    const char* name;
    std::string content;  // empty: no file at all
  } cases[] = {
      {"missing", ""},
      {"cut short", bytes.substr(0, bytes.size() - 6)},
      {"stray bytes after its end", bytes + "junk"},
      {"two documents back to back", bytes + bytes},
      {"not a document", "hello"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string document = mFolder + "/damaged.ptv";
    std::filesystem::remove(document);
    // The stream is a temporary that closes at the end of the statement, so the content is on disk
    // before Start reads it.
    if (!c.content.empty())
      std::ofstream(document, std::ios::binary) << c.content;
    // One app object is started for every case. Without this reset the second case would find two
    // messages, and no picks means the save prompt below is answered as cancelled.
    sUser = SScriptedUser();
    ASSERT_TRUE(Start(document.c_str()));
    EXPECT_TRUE(Frame()->IsWindowVisible());
    EXPECT_EQ(sUser.messages, std::vector<std::string>{"The file " + document + " could not be opened."});
    EXPECT_EQ(std::string(Frame()->GetDocumentPath()), "");
    EXPECT_EQ(std::string(Caption(Frame())), ExpectedCaption(""));
    EXPECT_EQ(Show().GetSlideCount(), 0);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(sUser.filePrompts, 1);
    EXPECT_EQ(std::filesystem::exists(document), !c.content.empty());
    if (!c.content.empty()) {
      std::ifstream after(document, std::ios::binary);
      EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()), c.content);
    }
    Close();
  }
}

TEST_F(PictavoAppTest, CommandsNobodyHandlesAreDisabledAndTheViewCommandsWork)
{
  ASSERT_TRUE(Start(""));
  CPictavoFrame* frame = Frame();
  EXPECT_EQ(std::string(Caption(frame)), ExpectedCaption(""));
  HMENU edit = ::GetSubMenu(::GetMenu(frame->m_hWnd), 1);
  // Items are enabled or grayed when their popup is about to open, so the message is sent by hand
  // before the states are read. Its last argument is the popup's position, 1 for Edit.
  frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(edit), 1);
  for (UINT id : {ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_CLEAR, ID_EDIT_SELECT_ALL})
    EXPECT_TRUE(::GetMenuState(edit, id, MF_BYCOMMAND) & MF_GRAYED) << id;
  HMENU help = ::GetSubMenu(::GetMenu(frame->m_hWnd), 4);
  frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(help), 4);
  EXPECT_FALSE(::GetMenuState(help, ID_APP_ABOUT, MF_BYCOMMAND) & MF_GRAYED);

  frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
  EXPECT_FALSE(frame->m_wndStatusBar.IsWindowVisible());
  // The tool bar sits in the rebar, so its command has to hide the whole rebar or an empty strip
  // would remain.
  frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR, 0);
  EXPECT_FALSE(frame->m_wndReBar.IsWindowVisible());
  CRect client, pane;
  frame->GetClientRect(&client);
  frame->GetDlgItem(AFX_IDW_PANE_FIRST)->GetWindowRect(&pane);
  // One rectangle is in client and the other in screen coordinates, so only sizes compare. With
  // both bars hidden the pane fills the client area.
  EXPECT_EQ(pane.Size(), client.Size());
}

TEST_F(PictavoAppTest, TheDocumentFileChangeRebuildsTheCaption)
{
  ASSERT_TRUE(Start(SavedShow().c_str()));
  CPictavoFrame* frame = Frame();
  // A wrong text is put in first, so the right caption afterwards can only come from the message.
  frame->SetWindowText("stale");
  EXPECT_TRUE(frame->ListenToMessage(CPictavoFrame::kDocumentFileChanged, nullptr, nullptr));
  EXPECT_EQ(std::string(Caption(frame)), ExpectedCaption("show.ptv"));
  Command(ID_FILE_NEW);
  EXPECT_EQ(std::string(Caption(frame)), ExpectedCaption(""));
  EXPECT_EQ(Show().GetSlideCount(), 0);
  EXPECT_FALSE(frame->ListenToMessage(42, nullptr, nullptr));
}

}  // namespace
