/*
 * Checks the keyboard rules of a dialog: the Tab order, what Enter and Escape press, and which
 * push button wears the default frame. The fixture builds a dialog from a template, puts a child
 * page in it and replaces the procedure of edit 202. Keys go as Qt events to the widget with the
 * focus, and the outcome is read from GetFocus, the button styles and sHeard, where clicks and the
 * edit's key release stand in order of arrival. SetUp clears that list before it creates the
 * dialog.
 */
#include "windows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const DWORD kTabStop = WS_TABSTOP | WS_VISIBLE;

// The order of the items is the Tab order. Three buttons are there to be passed over: 204 has no
// WS_TABSTOP, 205 is disabled and 206 is not visible.
const DLGITEMTEMPLATE kItems[] = {
    {WC_EDIT, "", 200, ES_MULTILINE | WS_BORDER | kTabStop, 7, 7, 100, 30, 0},
    {WC_EDIT, "", 201, ES_MULTILINE | ES_WANTRETURN | WS_BORDER | kTabStop, 7, 40, 100, 30, 0},
    {WC_EDIT, "", 202, ES_AUTOHSCROLL | WS_BORDER | kTabStop, 7, 73, 100, 12, 0},
    {WC_BUTTON, "Loop", 203, BS_AUTOCHECKBOX | kTabStop, 110, 7, 60, 10, 0},
    {WC_BUTTON, "One", 204, BS_AUTORADIOBUTTON | WS_VISIBLE, 110, 20, 60, 10, 0},
    {WC_BUTTON, "Off", 205, BS_PUSHBUTTON | WS_DISABLED | kTabStop, 110, 33, 60, 14, 0},
    {WC_BUTTON, "Hidden", 206, BS_PUSHBUTTON | WS_TABSTOP, 110, 50, 60, 14, 0},
    {WC_BUTTON, "OK", IDOK, BS_DEFPUSHBUTTON | kTabStop, 7, 110, 50, 14, 0},
    {WC_BUTTON, "Cancel", IDCANCEL, BS_PUSHBUTTON | kTabStop, 60, 110, 50, 14, 0},
    {WC_BUTTON, "Apply", 207, BS_PUSHBUTTON | kTabStop, 113, 110, 50, 14, 0},
    {WC_LISTVIEW, "", 208, LVS_REPORT | WS_BORDER | kTabStop, 175, 7, 60, 60, 0},
};
const DLGTEMPLATE kDialog = {DS_MODALFRAME | WS_POPUP | WS_CAPTION, 0, 0, 0, 240, 160, "Keys", 8, "MS Sans Serif",
                             WORD(std::size(kItems)), kItems};

// A page inside the dialog, as a property page or a panel sits there.
const DLGITEMTEMPLATE kPageItems[] = {
    {WC_EDIT, "", 300, ES_AUTOHSCROLL | WS_BORDER | kTabStop, 0, 0, 50, 12, 0},
};
// DS_CONTROL makes the page part of its parent for the keyboard, so Tab goes into its controls and
// out again.
const DLGTEMPLATE kPage = {WS_CHILD | WS_VISIBLE | DS_CONTROL, 0, 0, 0, 60, 20, nullptr, 8, "MS Sans Serif",
                           WORD(std::size(kPageItems)), kPageItems};

// What the dialog and its single-line edit heard, in order.
std::vector<std::string> sHeard;

INT_PTR KeysDialogProc(HWND, UINT message, WPARAM wParam, LPARAM)
{
  if (message == WM_INITDIALOG)
    return TRUE;
  // The test of the high word keeps out the edits' own notifications, which also come as
  // WM_COMMAND.
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    sHeard.push_back("command " + std::to_string(LOWORD(wParam)));
    return TRUE;
  }
  return FALSE;
}

INT_PTR PageProc(HWND, UINT message, WPARAM, LPARAM)
{
  return message == WM_INITDIALOG;
}

// The edit's former procedure, saved when SetUp replaces it. HearingEditProc passes its messages
// on to it, or the edit would stop working.
WNDPROC sEditProc = nullptr;

LRESULT HearingEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  // Only the release is logged, to show whether the edit gets it before the dialog presses a
  // button.
  if (message == WM_KEYUP && wParam == VK_RETURN)
    sHeard.push_back("edit key up");
  return CallWindowProc(sEditProc, window, message, wParam, lParam);
}

class DialogManagerTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    QzEnsureApplication();
    sHeard.clear();
    dialog = CreateDialogIndirectParam(nullptr, &kDialog, nullptr, KeysDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    // Created after the dialog's own controls, so edit 300 comes last in the Tab order.
    page = CreateDialogIndirectParam(nullptr, &kPage, dialog, PageProc, 0);
    ASSERT_NE(page, nullptr);
    MoveWindow(page, 120, 140, 90, 30, FALSE);
    sEditProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(Item(202), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HearingEditProc)));
    ShowWindow(dialog, SW_SHOW);
    QzProcessPendingMessages();
  }
  void TearDown() override
  {
    DestroyWindow(dialog);
    QzProcessPendingMessages();
  }

  // GetDlgItem looks only among direct children, so the edit on the page has to be asked of the
  // page.
  HWND Item(int id) const { return GetDlgItem(id == 300 ? page : dialog, id); }

  // A key as the keyboard sends it: to the widget with the focus.
  void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString())
  {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      // Looked up again for the release, because the press may have moved the focus, as Tab does.
      QWidget* focus = QApplication::focusWidget();
      ASSERT_NE(focus, nullptr);
      QKeyEvent event(type, key, modifiers, text);
      QApplication::sendEvent(focus, &event);
    }
  }

  std::string Text(int id) const
  {
    char text[64] = {};
    GetWindowText(Item(id), text, sizeof text);
    return text;
  }

  std::vector<int> Framed() const
  {
    std::vector<int> framed;
    // The disabled 205 and the hidden 206 are asked too, so a frame put on one of them would show
    // in the result.
    for (int id : {IDOK, IDCANCEL, 205, 206, 207})
      if ((GetWindowLong(Item(id), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
        framed.push_back(id);
    return framed;
  }

  HWND dialog = nullptr;
  HWND page = nullptr;
};

TEST_F(DialogManagerTest, TabAndShiftTabGoRoundTheShownEnabledTabStopsPagesIncluded)
{
  const std::vector<int> order = {200, 201, 202, 203, IDOK, IDCANCEL, 207, 208, 300};
  SetFocus(Item(200));
  // Starts on order[0], so the ninth Tab has to wrap: 9 % 9 is 0, which is edit 200 again.
  for (size_t i = 1; i <= order.size(); ++i) {
    Press(Qt::Key_Tab);
    EXPECT_EQ(GetFocus(), Item(order[i % order.size()])) << "Tab number " << i;
  }
  // Runs from index 8 down to 0. The focus is on 200, so the first step back wraps to 300 on the
  // page.
  for (size_t i = order.size(); i-- > 0;) {
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(GetFocus(), Item(order[i])) << "Shift+Tab to " << order[i];
  }
  // From a control that is no tab stop, Tab goes on to the next one after it.
  SetFocus(Item(204));
  // The next items, 205 and 206, are disabled and hidden, which makes OK the first one that can
  // take the focus.
  Press(Qt::Key_Tab);
  EXPECT_EQ(GetFocus(), Item(IDOK));
  // The edits typed no tab.
  EXPECT_EQ(Text(200), "");
  EXPECT_EQ(Text(201), "");
}

TEST_F(DialogManagerTest, AMultiLineEditTypesEnterOnlyWithWantReturnOrCtrl)
{
  SetFocus(Item(200));
  Press(Qt::Key_A, Qt::NoModifier, "a");
  Press(Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_EQ(Text(200), "a");
  // IDOK is 1: without ES_WANTRETURN, Enter goes to the default button and types nothing.
  EXPECT_EQ(sHeard, std::vector<std::string>{"command 1"});
  Press(Qt::Key_Return, Qt::ControlModifier, "\r");
  Press(Qt::Key_Tab, Qt::ControlModifier, "\t");
  // With Ctrl down the same edit keeps both keys: Enter is read back as a line feed, and Tab is
  // typed and leaves the focus where it was.
  EXPECT_EQ(Text(200), "a\n\t");
  EXPECT_EQ(GetFocus(), Item(200));

  sHeard.clear();
  SetFocus(Item(201));
  Press(Qt::Key_B, Qt::NoModifier, "b");
  Press(Qt::Key_Return, Qt::NoModifier, "\r");
  Press(Qt::Key_C, Qt::NoModifier, "c");
  EXPECT_EQ(Text(201), "b\nc");
  EXPECT_TRUE(sHeard.empty());
}

TEST_F(DialogManagerTest, EnterPressesTheFocusedPushButtonElseTheDefaultOneOnceTheEditHasTheWholeKey)
{
  SetFocus(Item(202));
  Press(Qt::Key_Return, Qt::NoModifier, "\r");
  // The command comes after the edit's key-up, so a dialog that closes on OK does not take the
  // edit away in the middle of a key.
  EXPECT_EQ(sHeard, (std::vector<std::string>{"edit key up", "command 1"}));
  sHeard.clear();
  SetFocus(Item(207));
  Press(Qt::Key_Return, Qt::NoModifier, "\r");
  // A focused push button goes before the default one, which is still OK here.
  EXPECT_EQ(sHeard, std::vector<std::string>{"command 207"});
  sHeard.clear();
  SetFocus(Item(203));
  // A check box is no push button, so Enter on it presses the default button, now Cancel, whose id
  // is 2.
  SendMessage(dialog, DM_SETDEFID, IDCANCEL, 0);
  Press(Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_EQ(sHeard, std::vector<std::string>{"command 2"});
  sHeard.clear();
  // Escape sends IDCANCEL by itself; the list was cleared, so this command is not the one Enter
  // caused.
  Press(Qt::Key_Escape);
  EXPECT_EQ(sHeard, std::vector<std::string>{"command 2"});
}

TEST_F(DialogManagerTest, EnterAndEscapeEndALabelEditNotTheDialog)
{
  // An empty column and one item give the view a cell that can hold an editor.
  LVCOLUMN column{};
  SendMessage(Item(208), LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
  LVITEM item{};
  item.pszText = const_cast<char*>("Slide");
  SendMessage(Item(208), LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
  SetFocus(Item(208));
  auto* view = qobject_cast<QAbstractItemView*>(QApplication::focusWidget());
  ASSERT_NE(view, nullptr);
  auto* editor = new QLineEdit;
  // The view takes ownership of the editor, so the test does not delete it.
  view->setIndexWidget(view->model()->index(0, 0), editor);
  editor->setFocus();
  Press(Qt::Key_Return, Qt::NoModifier, "\r");
  Press(Qt::Key_Escape);
  // Neither key moved the focus or pressed a button, though OK and Cancel were there to take them.
  EXPECT_EQ(QApplication::focusWidget(), editor);
  EXPECT_TRUE(sHeard.empty());
}

TEST_F(DialogManagerTest, TheDefaultFrameFollowsTheFocusedPushButtonAndComesBackToTheDefaultOne)
{
  struct Step {
    int focus;
    std::vector<int> framed;
  };
  // The steps run in order on one dialog, so each starts from the frame the last one left. From
  // 207 to Cancel the frame passes straight between push buttons; on check box 203 or page edit
  // 300 it returns to OK.
  const Step steps[] = {{200, {IDOK}}, {207, {207}}, {IDCANCEL, {IDCANCEL}}, {203, {IDOK}}, {300, {IDOK}},
                        {IDOK, {IDOK}}, {207, {207}}, {202, {IDOK}}};
  for (const Step& step : steps) {
    SetFocus(Item(step.focus));
    EXPECT_EQ(Framed(), step.framed) << "focus on " << step.focus;
  }
  // A new default button takes the frame unless a push button has the focus.
  SendMessage(dialog, DM_SETDEFID, 207, 0);
  EXPECT_EQ(Framed(), std::vector<int>{207});
  SetFocus(Item(IDCANCEL));
  // Cancel has the focus and keeps the frame, but the new default is remembered: when the focus
  // moves to an edit, OK gets the frame.
  SendMessage(dialog, DM_SETDEFID, IDOK, 0);
  EXPECT_EQ(Framed(), std::vector<int>{IDCANCEL});
  SetFocus(Item(200));
  EXPECT_EQ(Framed(), std::vector<int>{IDOK});
}

}  // namespace
