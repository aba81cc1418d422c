/*
 * Exercises panels built from a dialog template: layout, painting, the File commands and placement
 * in a tab. The template is registered as resource 5000 during static initialisation, and the
 * panels load it by that number. Commands are sent to the panel as WM_COMMAND; any file or message
 * box they open is answered by `ScriptedUser` from a queue, which also records what was asked.
 * Tests fill the queue before sending the command and afterwards check the document, the path, the
 * recorded boxes and the number of broadcasts.
 */
#include "CListener.h"
#include "CTopPanel.h"
#include "CWindowLocator.h"
#include "TestApplication.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

// A panel template in dialog units: an edit 7 units in and 66 wide (11 to 110 pixels), a
// button below it.
const DLGITEMTEMPLATE kItems[] = {
    {WC_EDIT, "", 100, WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 7, 7, 66, 12, WS_EX_CLIENTEDGE},
    {WC_BUTTON, "Button", 101, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 7, 25, 50, 14, 0},
};
const DLGTEMPLATE kPanel = {WS_CHILD | DS_CONTROL, 0, 0, 0, 267, 150, nullptr, 8, "MS Sans Serif",
                            WORD(std::size(kItems)), kItems};
const QZRESOURCE kResources[] = {{RT_DIALOG, 5000, &kPanel, 0}};
const HINSTANCE sModule = QzRegisterResources("CTopPanelTest", kResources, 1);

// A one-value document. `SaveSelf` and `LoadSelf` must handle the same fields in the same order,
// and `Clean` sets the state that New is expected to produce.
class TestDocument : public CPersistObject {
public:
  CPersistObject* Clone() const override { return new TestDocument(*this); }
  void Clean() override { value = 0; }
  void SaveSelf(CPersistStorage& storage) override { storage.Save(value); }
  void LoadSelf(CPersistStorage& storage) override { storage.Load(value); }
  long value = 0;
};

class TestPanel : public CTopPanel {
public:
  TestPanel() : CTopPanel(5000, nullptr) {}
  // Returning null stands for a panel without a document, which the panel's commands must cope
  // with.
  CPersistObject* GetObjectA() override { return withDocument ? &document : nullptr; }
  void Refresh() override { refreshes++; }
  // Ties the edit's right edge fully to the panel's width: 0 keeps an edge in place and 256 gives
  // it the whole growth. The layout at the time of the call becomes the reference, so call it
  // while the frame still has its base size.
  void Anchor()
  {
    editLocator.SetLeft(0);
    editLocator.SetRight(256);
    editLocator.SetTop(0);
    editLocator.SetBottom(0);
    editLocator.SetWindow(GetDlgItem(100));
  }

  TestDocument document;
  bool withDocument = true;
  int refreshes = 0;
  CWindowLocator editLocator;

protected:
  afx_msg void OnSize(UINT type, int width, int height)
  {
    // The base class goes first, so the locator moves the edit after the panel's own size handling
    // is done. A size message may arrive before `Anchor()`, when the locator has no window to
    // move.
    CTopPanel::OnSize(type, width, height);
    editLocator.Move();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestPanel, CTopPanel)
ON_WM_SIZE()
END_MESSAGE_MAP()

class ChangeCounter : public CListener {
public:
  bool ListenToMessage(long message, const void* p, const void* q) override
  {
    if (message == CTopPanel::kDocumentChanged) {
      changes++;
      return true;
    }
    return CListener::ListenToMessage(message, p, q);
  }
  int changes = 0;
};

// The user at the file and message boxes: each box takes the next scripted answer.
struct Answer {
  QZPROMPTKIND kind;
  INT_PTR result;
  std::string path;
};
std::vector<Answer> sAnswers;
std::vector<QZPROMPT> sAsked;
std::vector<std::string> sTexts;

// Records every box and answers it from the front of the queue. When the queue is empty or its
// front is for another kind of box, the user cancels and the answer stays queued, so answers must
// be listed in the order the boxes appear.
INT_PTR ScriptedUser(QZPROMPT* prompt)
{
  sAsked.push_back(*prompt);
  // The text is copied into a string of its own because the recorded prompt holds just a pointer
  // to it.
  sTexts.push_back(prompt->text ? prompt->text : "");
  if (sAnswers.empty() || sAnswers.front().kind != prompt->kind)
    return prompt->kind == QZPROMPT_MESSAGEBOX ? IDCANCEL : FALSE;
  Answer answer = sAnswers.front();
  sAnswers.erase(sAnswers.begin());
  if (!answer.path.empty())
    prompt->paths = {answer.path};
  prompt->filterIndex = 1;
  return answer.result;
}

class CTopPanelTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    frame = TestApplication::MainFrame();
    // The frame is shared between tests, so its size is set anew before the panel is created in
    // it.
    frame->MoveWindow(0, 0, 400, 300);
    ASSERT_TRUE(panel.CreateInWindow(frame));
    // MFC's frame layout gives the pane with this id the client area left over, so resizing the
    // frame resizes the panel and leads to its `OnSize`.
    panel.SetDlgCtrlID(AFX_IDW_PANE_FIRST);
    panel.ShowWindow(SW_SHOW);
    panel.AddListener(&counter);
    previous = QzSetPromptHandler(ScriptedUser);
    sAnswers.clear();
    sAsked.clear();
    sTexts.clear();
    // The process id in the name keeps test runs that go on at the same time out of each other's
    // files.
    folder = QDir::tempPath().toStdString() + "/qz-top-panel-" + std::to_string(getpid());
    QDir().mkpath(QString::fromStdString(folder));
  }
  void TearDown() override
  {
    QzSetPromptHandler(previous);
    panel.DestroyWindow();
    QDir(QString::fromStdString(folder)).removeRecursively();
  }
  // As the application's frame routes a menu command to its panel.
  void Command(UINT id) { panel.SendMessage(WM_COMMAND, id, 0); }
  std::string File(const char* name) { return folder + "/" + name; }
  // Gives the edit's rectangle in the panel's client coordinates, the system the template's
  // positions convert to.
  CRect EditRect()
  {
    CRect rect;
    panel.GetDlgItem(100)->GetWindowRect(&rect);
    panel.ScreenToClient(&rect);
    return rect;
  }

  CFrameWnd* frame = nullptr;
  TestPanel panel;
  ChangeCounter counter;
  QZPROMPTPROC previous = nullptr;
  std::string folder;
};

TEST_F(CTopPanelTest, AnchoredEdgeFollowsTheFramesWidth)
{
  CRect client;
  frame->GetClientRect(&client);
  // The expected edges below assume that the client area is as wide as the frame, so 100 more on
  // the frame is 100 more for the panel.
  ASSERT_EQ(client.Width(), 400);
  panel.FitInWindow(frame);
  // Vertically 7 * 13 / 8 is 11.375, giving 11, and 12 * 13 / 8 is 19.5, which `MulDiv` rounds up
  // to 20, so the edit runs from 11 to 31.
  EXPECT_EQ(EditRect(), CRect(11, MulDiv(7, 13, 8), 110, MulDiv(7, 13, 8) + MulDiv(12, 13, 8)));
  panel.Anchor();
  frame->MoveWindow(0, 0, 500, 300);
  EXPECT_EQ(EditRect().left, 11);
  // The frame grew by 100 and the right edge takes 256/256 of that: 110 + 100 = 210.
  EXPECT_EQ(EditRect().right, 210);
  frame->MoveWindow(0, 0, 400, 300);
  EXPECT_EQ(EditRect().right, 110);
}

TEST_F(CTopPanelTest, GrabShowsTheControlsWhereTheTemplatePutsThem)
{
  QWidget* widget = nullptr;
  // The Qt widget behind the frame is found by the window handle it carries in its `qzHwnd`
  // property.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->property("qzHwnd").value<quintptr>() == quintptr(frame->m_hWnd))
      widget = w;
  ASSERT_NE(widget, nullptr);
  QImage image = widget->grab().toImage();
  std::string png = std::string(QZ_BIN_DIR) + "/../tests/top-panel.png";
  // The picture is also written to disk, so the `tests` directory beside the binary directory must
  // exist and be writable.
  EXPECT_TRUE(image.save(QString::fromStdString(png)));
  // The edit's white field lies inside 11..110 across; left of it is the panel's face.
  CRect edit = EditRect();
  // A point 20 pixels into the edit at half its height. It is converted from panel to frame
  // coordinates because the image was taken of the frame's widget.
  POINT inside{edit.left + 20, edit.top + edit.Height() / 2};
  panel.ClientToScreen(&inside);
  frame->ScreenToClient(&inside);
  QColor face(GetRValue(GetSysColor(COLOR_BTNFACE)), GetGValue(GetSysColor(COLOR_BTNFACE)),
              GetBValue(GetSysColor(COLOR_BTNFACE)));
  EXPECT_EQ(image.pixelColor(inside.x, inside.y), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(5, inside.y), face);
}

TEST_F(CTopPanelTest, SaveAsThenOpenRoundTrips)
{
  panel.document.value = 42;
  sAnswers = {{QZPROMPT_SAVEFILE, TRUE, File("show.tst")}};
  // Without a path, Save has to ask for one just as Save As does, and the new path is broadcast as
  // a change.
  Command(ID_FILE_SAVE);
  ASSERT_EQ(sAsked.size(), 1u);
  EXPECT_STREQ(sAsked[0].caption, "Save File");
  EXPECT_EQ(panel.GetFilePath(), File("show.tst").c_str());
  EXPECT_EQ(counter.changes, 1);
  // With a path, Save writes without a box and without a broadcast.
  panel.document.value = 43;
  Command(ID_FILE_SAVE);
  EXPECT_EQ(sAsked.size(), 1u);
  EXPECT_EQ(counter.changes, 1);

  Command(ID_FILE_NEW);
  EXPECT_EQ(panel.document.value, 0);
  EXPECT_TRUE(panel.GetFilePath().IsEmpty());
  EXPECT_EQ(counter.changes, 2);
  // New cleans the document and broadcasts, but does not call `Refresh`; loading a file does, as
  // the count of 1 after Open shows.
  EXPECT_EQ(panel.refreshes, 0);

  sAnswers = {{QZPROMPT_OPENFILE, TRUE, File("show.tst")}};
  Command(ID_FILE_OPEN);
  EXPECT_STREQ(sAsked.back().caption, "Open File");
  // New had set the value to 0, so 43 can come just from the file, which proves that the second,
  // silent Save reached the disk.
  EXPECT_EQ(panel.document.value, 43);
  EXPECT_EQ(panel.GetFilePath(), File("show.tst").c_str());
  EXPECT_EQ(counter.changes, 3);
  EXPECT_EQ(panel.refreshes, 1);
}

TEST_F(CTopPanelTest, CancelledBoxesChangeNothing)
{
  sAnswers = {{QZPROMPT_OPENFILE, FALSE, ""}, {QZPROMPT_SAVEFILE, FALSE, ""}};
  Command(ID_FILE_OPEN);
  Command(ID_FILE_SAVE_AS);
  EXPECT_EQ(sAsked.size(), 2u);
  EXPECT_EQ(counter.changes, 0);
  EXPECT_TRUE(panel.GetFilePath().IsEmpty());
}

TEST_F(CTopPanelTest, DamagedFileKeepsTheDocumentAndPathAndSaysSo)
{
  // A good save first gives the panel a path and a value, so that the failed load has something it
  // could wrongly replace.
  panel.document.value = 7;
  sAnswers = {{QZPROMPT_SAVEFILE, TRUE, File("good.tst")}};
  Command(ID_FILE_SAVE_AS);
  FILE* damaged = std::fopen(File("damaged.tst").c_str(), "wb");
  // Two bytes are too short to be a stored document, so loading has to fail.
  std::fputs("xy", damaged);
  std::fclose(damaged);
  // Two boxes are expected from one command: the file box, then the message box that names the
  // file.
  sAnswers = {{QZPROMPT_OPENFILE, TRUE, File("damaged.tst")}, {QZPROMPT_MESSAGEBOX, IDOK, ""}};
  Command(ID_FILE_OPEN);
  EXPECT_EQ(panel.document.value, 7);
  EXPECT_EQ(panel.GetFilePath(), File("good.tst").c_str());
  ASSERT_EQ(sAsked.back().kind, QZPROMPT_MESSAGEBOX);
  EXPECT_NE(sTexts.back().find(File("damaged.tst")), std::string::npos);
}

TEST_F(CTopPanelTest, FailedSaveSaysSo)
{
  // The `missing` folder is never created, so the file cannot be opened for writing.
  sAnswers = {{QZPROMPT_SAVEFILE, TRUE, folder + "/missing/show.tst"}, {QZPROMPT_MESSAGEBOX, IDOK, ""}};
  Command(ID_FILE_SAVE_AS);
  ASSERT_EQ(sAsked.back().kind, QZPROMPT_MESSAGEBOX);
  EXPECT_NE(sTexts.back().find("missing/show.tst"), std::string::npos);
  // The broadcast is counted although the write failed.
  EXPECT_EQ(counter.changes, 1);
}

TEST_F(CTopPanelTest, WithoutADocumentNewOnlyResetsThePath)
{
  panel.withDocument = false;
  // The file does not exist, but with no document there is nothing to read, so the path is taken
  // over without a message box. This call and the New below account for the two changes.
  panel.LoadData("/nowhere/at/all.tst");
  EXPECT_EQ(panel.GetFilePath(), "/nowhere/at/all.tst");
  Command(ID_FILE_NEW);
  EXPECT_TRUE(panel.GetFilePath().IsEmpty());
  EXPECT_EQ(counter.changes, 2);
}

TEST_F(CTopPanelTest, PanelsKeepEnterEscapeAndUnknownCommandsToThemselves)
{
  // A plain dialog would close on these two commands, which Enter and Escape send; a panel must
  // survive them.
  panel.SendMessage(WM_COMMAND, IDOK, 0);
  panel.SendMessage(WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(IsWindow(panel.m_hWnd));
  // With a handler-info structure passed in, MFC's `OnCmdMsg` just looks the handler up and does
  // not run it, so no file box opens here. False for Close lets the command travel on to other
  // targets.
  AFX_CMDHANDLERINFO info{nullptr, nullptr};
  EXPECT_TRUE(panel.OnCmdMsg(ID_FILE_OPEN, CN_COMMAND, nullptr, &info));
  EXPECT_FALSE(panel.OnCmdMsg(ID_FILE_CLOSE, CN_COMMAND, nullptr, &info));
}

TEST(CPlainFrame, DropsTheBorderAndTheClientEdge)
{
  QzEnsureApplication();
  // An MFC frame window deletes itself when its window is destroyed, so it is created on the heap,
  // never deleted here, and must not be touched after `DestroyWindow`.
  auto* frame = static_cast<CFrameWnd*>(RUNTIME_CLASS(CPlainFrame)->CreateObject());
  // The border is asked for explicitly, so its absence below shows that the class itself takes it
  // out.
  ASSERT_TRUE(frame->Create(nullptr, "plain", WS_OVERLAPPEDWINDOW | WS_BORDER, CRect(0, 0, 200, 100)));
  EXPECT_FALSE(frame->GetExStyle() & WS_EX_CLIENTEDGE);
  EXPECT_FALSE(frame->GetStyle() & WS_BORDER);
  EXPECT_TRUE(frame->GetStyle() & WS_CLIPCHILDREN);
  frame->DestroyWindow();
}

TEST(CPanel, TemplateInATabDisplayArea)
{
  CFrameWnd* frame = TestApplication::MainFrame();
  CTabCtrl tab;
  ASSERT_TRUE(tab.Create(WS_VISIBLE, CRect(0, 0, 300, 200), frame, 10));
  tab.InsertItem(0, "Page");
  CPanel page(5000, nullptr);
  ASSERT_TRUE(page.CreateInWindow(&tab));
  CRect area;
  tab.GetClientRect(&area);
  // FALSE turns the tab's client rectangle into the display area below the tabs, which is where
  // the page has to lie.
  tab.AdjustRect(FALSE, &area);
  CRect placed;
  page.GetWindowRect(&placed);
  tab.ScreenToClient(&placed);
  EXPECT_EQ(placed, area);
  // The page starts hidden; showing it is left to the caller.
  EXPECT_FALSE(page.GetStyle() & WS_VISIBLE);
  // The casts give the null pointers a type to choose the overload by. Creating in no window
  // fails, and fitting into no tab just has to return.
  EXPECT_FALSE(page.CreateInWindow(static_cast<CWnd*>(nullptr)));
  page.FitInWindow(static_cast<CTabCtrl*>(nullptr));
}

}  // namespace

namespace {

TEST(CTopPanel, TheLibrarysFileMenu)
{
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(1031));
  CMenu* file = menu.GetSubMenu(0);
  ASSERT_NE(file, nullptr);
  // The order matters as well as the set: Close stands between Open and Save As.
  const UINT expected[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_SAVE_AS, ID_FILE_SAVE};
  ASSERT_EQ(file->GetMenuItemCount(), 5);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(file->GetMenuItemID(i), expected[i]);
  char text[16];
  GetMenuString(menu, 0, text, sizeof(text), MF_BYPOSITION);
  EXPECT_STREQ(text, "File");
}

}  // namespace
