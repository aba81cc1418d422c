/*
 * Runs the framework's windows, frames, dialogs, strings, device contexts and runtime classes on a
 * live Qt application. Small window classes with message maps record what reaches them, and the
 * dialog, menu and strings come from a table registered during static initialisation. Prompts are
 * answered by handlers the tests install, and modal dialogs by timers that fire inside DoModal.
 * The fixture clears the shared event log before a test and drains pending messages after it.
 */
#include "afx.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Ids 100 and 101 are the ones CTestDialog exchanges. The edit's own text is replaced by the
// member's when the dialog starts, so the tests expect "from member" and not "initial".
const DLGITEMTEMPLATE kItems[] = {
    {WC_EDIT, "initial", 100, ES_AUTOHSCROLL | WS_TABSTOP | WS_VISIBLE, 7, 7, 100, 12, WS_EX_CLIENTEDGE},
    {WC_BUTTON, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 7, 30, 50, 14, 0},
    {WC_BUTTON, "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 60, 30, 50, 14, 0},
    {PROGRESS_CLASS, "", 101, WS_BORDER | WS_VISIBLE, 7, 50, 100, 8, 0},
};
const DLGTEMPLATE kDialog = {DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 120, 70, "Framework",
                             8, "MS Sans Serif", WORD(std::size(kItems)), kItems};
const MENUITEMTEMPLATE kMenu[] = {
    {MF_POPUP | MF_END, 0, "File"},
    {MF_STRING, 57600, "New"},
    {MF_STRING | MF_END, 57601, "Open..."},
};
// LoadFrame takes menu and title by the same id, 901; the title is the part of the string before
// the line break.
const QZRESOURCE kResources[] = {
    {RT_DIALOG, 900, &kDialog, 0},
    {RT_MENU, 901, kMenu, 0},
    {RT_STRING, 901, "Framework Test\nDocument", 0},
    {RT_STRING, 902, "A prompt from the resources", 0},
};
const HINSTANCE sModule = QzRegisterResources("plmfc_tests", kResources, int(std::size(kResources)));

std::vector<std::string> sEvents;

class CRecordingWnd : public CWnd {
public:
  int sizes = 0;
  int commands = 0;

protected:
  afx_msg void OnSize(UINT type, int width, int height)
  {
    CWnd::OnSize(type, width, height);
    sizes++;
    sEvents.push_back("size " + std::to_string(width));
  }
  afx_msg void OnNew() { commands++; }
  afx_msg LRESULT OnPing(WPARAM wParam, LPARAM) { return LRESULT(wParam * 2); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRecordingWnd, CWnd)
ON_WM_SIZE()
ON_COMMAND(57600, OnNew)
ON_MESSAGE(WM_USER + 7, OnPing)
END_MESSAGE_MAP()

// A derived map comes before its base's.
class CDerivedWnd : public CRecordingWnd {
public:
  int derivedCommands = 0;

protected:
  afx_msg void OnNewHere() { derivedCommands++; }
  DECLARE_MESSAGE_MAP()
};

// The search starts in this map, so command 57600 runs OnNewHere and not the base's OnNew, while
// size and ping messages fall through to the base map.
BEGIN_MESSAGE_MAP(CDerivedWnd, CRecordingWnd)
ON_COMMAND(57600, OnNewHere)
END_MESSAGE_MAP()

class FrameworkTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    QzEnsureApplication();
    sEvents.clear();
  }
  void TearDown() override { QzProcessPendingMessages(); }
};

TEST_F(FrameworkTest, MessagesGoThroughTheMapChain)
{
  CDerivedWnd window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, "test", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
  EXPECT_EQ(CWnd::FromHandlePermanent(window.m_hWnd), &window);
  EXPECT_GE(window.sizes, 1);
  window.MoveWindow(0, 0, 320, 200);
  EXPECT_EQ(sEvents.back(), "size 320");
  window.SendMessage(WM_COMMAND, 57600, 0);
  EXPECT_EQ(window.derivedCommands, 1);
  EXPECT_EQ(window.commands, 0);
  EXPECT_EQ(window.SendMessage(WM_USER + 7, 21, 0), 42);
  // Given an info struct, OnCmdMsg looks up the handler and names its target without running it;
  // 57601 has no entry in either map.
  AFX_CMDHANDLERINFO info{nullptr, nullptr};
  EXPECT_TRUE(window.OnCmdMsg(57600, CN_COMMAND, nullptr, &info));
  EXPECT_EQ(info.pTarget, &window);
  EXPECT_FALSE(window.OnCmdMsg(57601, CN_COMMAND, nullptr, &info));
  window.DestroyWindow();
  EXPECT_EQ(window.m_hWnd, nullptr);
}

TEST_F(FrameworkTest, ObjectGoingFirstTakesItsWindow)
{
  // Kept outside the block, since the window object is gone by the time the handle is tested.
  HWND handle;
  {
    CRecordingWnd window;
    window.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr);
    handle = window.m_hWnd;
  }
  EXPECT_FALSE(IsWindow(handle));
}

class CUpdatingFrame : public CFrameWnd {
public:
  bool opened = false;

protected:
  afx_msg void OnUpdateNew(CCmdUI* ui) { ui->SetCheck(1); }
  afx_msg void OnNew() { opened = true; }
  DECLARE_MESSAGE_MAP()
};

// Open has no entry of either kind, so the menu update greys it; New stays enabled and gets its
// check from OnUpdateNew.
BEGIN_MESSAGE_MAP(CUpdatingFrame, CFrameWnd)
ON_UPDATE_COMMAND_UI(57600, OnUpdateNew)
ON_COMMAND(57600, OnNew)
END_MESSAGE_MAP()

TEST_F(FrameworkTest, FrameMenusEnableOnlyHandledCommands)
{
  auto* frame = new CUpdatingFrame;
  ASSERT_TRUE(frame->LoadFrame(901, WS_OVERLAPPEDWINDOW, nullptr));
  CString title;
  frame->GetWindowText(title);
  EXPECT_EQ(title, "Framework Test");
  HMENU file = ::GetSubMenu(::GetMenu(frame->m_hWnd), 0);
  ASSERT_NE(file, nullptr);
  // Menu states are refreshed when a popup is about to open, so this message has to come before
  // they are read.
  frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
  EXPECT_EQ(GetMenuState(file, 57600, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED), UINT(MF_CHECKED));
  EXPECT_EQ(GetMenuState(file, 57601, MF_BYCOMMAND) & MF_GRAYED, UINT(MF_GRAYED));
  frame->SendMessage(WM_COMMAND, 57600, 0);
  EXPECT_TRUE(frame->opened);
  // The frame deletes itself with its window.
  frame->DestroyWindow();
}

class CTestDialog : public CDialog {
public:
  CTestDialog() : CDialog(900) {}
  CString text = "from member";
  CProgressCtrl progress;
  bool initialised = false;

protected:
  // Serves both directions: from text to the edit at the start, and back into text on OK or
  // UpdateData(TRUE). DDX_Control ties progress to item 101.
  void DoDataExchange(CDataExchange* dx) override
  {
    DDX_Control(dx, 101, progress);
    DDX_Text(dx, 100, text);
  }
  BOOL OnInitDialog() override
  {
    // Must come first: the base runs the exchange that attaches progress, and SetRange needs its
    // window.
    CDialog::OnInitDialog();
    initialised = true;
    progress.SetRange(0, 100);
    progress.SetPos(40);
    return TRUE;
  }
};

TEST_F(FrameworkTest, ModelessDialogExchangesData)
{
  CTestDialog dialog;
  ASSERT_TRUE(dialog.Create(900, nullptr));
  EXPECT_TRUE(dialog.initialised);
  EXPECT_EQ(dialog.progress.GetPos(), 40);
  CString shown;
  dialog.GetDlgItem(100)->GetWindowText(shown);
  EXPECT_EQ(shown, "from member");
  dialog.SetDlgItemText(100, "typed");
  EXPECT_TRUE(dialog.UpdateData(TRUE));
  EXPECT_EQ(dialog.text, "typed");
  dialog.DestroyWindow();
}

TEST_F(FrameworkTest, ModalDialogOkSavesTheData)
{
  CTestDialog dialog;
  // DoModal does not return until the dialog ends, so the timer is queued beforehand and fires in
  // its message loop. The OK command is posted, which lets this callback finish before the dialog
  // closes.
  QTimer::singleShot(0, [&] {
    dialog.SetDlgItemText(100, "changed");
    dialog.PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.text, "changed");
  EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST_F(FrameworkTest, ModalDialogEscapeCancels)
{
  CTestDialog dialog;
  QTimer::singleShot(0, [&] {
    QWidget* widget = nullptr;
    // The key press goes in through Qt, so the dialog's widget is looked up by the title from its
    // template.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle() == "Framework")
        widget = w;
    ASSERT_NE(widget, nullptr);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(widget, &escape);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.text, "from member");
}

TEST_F(FrameworkTest, StringsAndMessageBoxesComeFromTheChain)
{
  CString text;
  EXPECT_TRUE(text.LoadString(902));
  EXPECT_EQ(text, "A prompt from the resources");
  EXPECT_FALSE(text.LoadString(903));
  EXPECT_TRUE(text.IsEmpty());
  // Static because the handler is a plain function pointer, so its lambda can capture nothing.
  static std::string sText;
  QZPROMPTPROC previous = QzSetPromptHandler([](QZPROMPT* prompt) -> INT_PTR {
    sText = prompt->text;
    return IDYES;
  });
  EXPECT_EQ(AfxMessageBox(902, MB_YESNO), IDYES);
  EXPECT_EQ(sText, "A prompt from the resources");
  // Puts back the earlier handler, or later tests would get this one's answer.
  QzSetPromptHandler(previous);
}

TEST_F(FrameworkTest, FileDialogReturnsTheChosenFiles)
{
  QZPROMPTPROC previous = QzSetPromptHandler([](QZPROMPT* prompt) -> INT_PTR {
    // Answers in place of a dialog on screen. GetNextPathName then walks these paths and sets the
    // position to null after the last.
    prompt->paths = {"/data/a.ptv", "/data/b.ptv"};
    return TRUE;
  });
  CFileDialog dialog(TRUE, "ptv", nullptr, OFN_ALLOWMULTISELECT, "Pictavo (*.ptv)|*.ptv||");
  ASSERT_EQ(dialog.DoModal(), IDOK);
  POSITION position = dialog.GetStartPosition();
  EXPECT_EQ(dialog.GetNextPathName(position), "/data/a.ptv");
  EXPECT_EQ(dialog.GetNextPathName(position), "/data/b.ptv");
  EXPECT_EQ(position, nullptr);
  EXPECT_EQ(dialog.GetFileExt(), "ptv");
  QzSetPromptHandler(previous);
}

TEST_F(FrameworkTest, DeviceContextsSelectAndRestore)
{
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 8, 8));
  CBitmap* previous = dc.SelectObject(&bitmap);
  ASSERT_NE(previous, nullptr);
  CBrush brush(RGB(0, 255, 0));
  // Right and bottom are excluded, so pixel 3,3 is the last one filled.
  CRect rect(0, 0, 4, 4);
  dc.FillRect(&rect, &brush);
  EXPECT_EQ(dc.GetPixel(3, 3), RGB(0, 255, 0));
  dc.FillSolidRect(4, 4, 2, 2, RGB(1, 2, 3));
  EXPECT_EQ(dc.GetPixel(5, 5), RGB(1, 2, 3));
  EXPECT_EQ(dc.GetBkColor(), RGB(1, 2, 3));
  BITMAP info{};
  bitmap.GetBitmap(&info);
  EXPECT_EQ(info.bmWidth, 8);
  EXPECT_EQ(dc.SelectObject(previous), CBitmap::FromHandle(bitmap));
}

TEST_F(FrameworkTest, RuntimeClassesCreateObjects)
{
  CObject* object = RUNTIME_CLASS(CFrameWnd)->CreateObject();
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CWnd)));
  EXPECT_FALSE(object->IsKindOf(RUNTIME_CLASS(CDialog)));
  EXPECT_EQ(CRuntimeClass::FromName("CFrameWnd"), RUNTIME_CLASS(CFrameWnd));
  EXPECT_EQ(RUNTIME_CLASS(CDialog)->CreateObject(), nullptr);
  // No window was made for this object, so nothing else frees it.
  delete object;
}

}  // namespace
