/*
 * Creates dialogs and single controls through Win32 calls whose windows are Qt widgets, and checks
 * sizes, states, return values and notifications as a Win32 program sees them. Most dialogs share
 * one template and one dialog procedure, which logs WM_COMMAND messages in a global list; a test
 * acts on a control and then searches that list. Handles and widgets are linked by the widget
 * property qzHwnd, which lets tests send Qt key events or read Qt state for a Win32 window.
 * QzEnsureApplication has to run before a window is made. Modal tests queue a timer before they
 * open the box, because the opening call blocks until the box ends.
 */
#include "windows.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Positions and sizes are in dialog units, not pixels. The tests address the controls by the ids
// 100 to 106. WS_GROUP on "One" starts a radio group and "Two" lacks it, so both belong to the
// same group. "Check" is a plain BS_CHECKBOX, which matters to UserActionsNotify: with an
// automatic style a click would change its state.
const DLGITEMTEMPLATE kItems[] = {
    {WC_BUTTON, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 7, 80, 50, 14, 0},
    {WC_BUTTON, "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 60, 80, 50, 14, 0},
    {WC_EDIT, "", 100, ES_AUTOHSCROLL | WS_TABSTOP | WS_VISIBLE, 7, 7, 66, 12, WS_EX_CLIENTEDGE},
    {WC_COMBOBOX, "", 101, CBS_DROPDOWNLIST | WS_TABSTOP | WS_VISIBLE, 7, 25, 66, 80, 0},
    {WC_BUTTON, "Check", 102, BS_CHECKBOX | WS_TABSTOP | WS_VISIBLE, 7, 45, 60, 10, 0},
    {WC_BUTTON, "One", 103, BS_AUTORADIOBUTTON | WS_GROUP | WS_VISIBLE, 80, 7, 40, 10, 0},
    {WC_BUTTON, "Two", 104, BS_AUTORADIOBUTTON | WS_VISIBLE, 80, 20, 40, 10, 0},
    {PROGRESS_CLASS, "", 105, WS_BORDER | WS_VISIBLE, 80, 35, 60, 8, 0},
    {WC_STATIC, "&Label", 106, SS_LEFT | WS_VISIBLE, 80, 50, 60, 10, 0},
};
// The style has no WS_VISIBLE, so a dialog made with CreateDialogIndirectParam stays hidden until
// ShowWindow. The caption "Test" is also the key by which the modal tests find their box. The item
// count is taken from the array, so new controls need no change here.
const DLGTEMPLATE kDialog = {DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                             0, 0, 0, 160, 100, "Test", 8, "MS Sans Serif", WORD(std::size(kItems)), kItems};

struct Command {
  WORD id;
  WORD code;
};
// Filled by TestDialogProc for whichever dialog uses it, owners included. It outlives a test, so
// it must be cleared before a test relies on its contents.
std::vector<Command> sCommands;

// EndDialog passes on the button's id, which becomes the return value of DialogBoxIndirectParam.
// The fixture's dialog is modeless and its Enter test goes on using it after OK, so there
// EndDialog must leave the window and its controls in existence.
INT_PTR TestDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
  if (message == WM_INITDIALOG)
    return TRUE;
  if (message == WM_COMMAND) {
    // The low word is the control's id and the high word its notification code. BN_CLICKED is 0,
    // so a posted WM_COMMAND whose wParam is just IDOK is logged exactly like a click on OK.
    sCommands.push_back({LOWORD(wParam), HIWORD(wParam)});
    if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
      EndDialog(dialog, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

// Searches all widgets of the application and gives nullptr if none carries the handle. Pass a
// real handle: a widget without the property reads as 0, which equals a null one.
QWidget* WidgetOf(HWND window)
{
  for (QWidget* widget : QApplication::allWidgets())
    if (widget->property("qzHwnd").value<quintptr>() == quintptr(window))
      return widget;
  return nullptr;
}

// Sends press and release straight to the widget. sendEvent is synchronous, so the effects are
// complete on return and the events can live on the stack. A line edit inserts the text and not
// the key code, so typing a letter needs both arguments, while Return and Escape need just the
// key.
void Key(HWND window, int key, const QString& text = QString())
{
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(WidgetOf(window), &press);
  QApplication::sendEvent(WidgetOf(window), &release);
}

class DialogTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    QzEnsureApplication();
    // Cleared before the dialog exists, so that notifications sent during creation or showing
    // would also be caught by CodeChangesSendNoNotification.
    sCommands.clear();
    dialog = CreateDialogIndirectParam(nullptr, &kDialog, nullptr, TestDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOW);
  }
  void TearDown() override
  {
    DestroyWindow(dialog);
    // Handles what is still queued for the destroyed dialog, so that it can't reach the next test.
    QzProcessPendingMessages();
  }
  // Tells whether a notification came at all, not how often or in what order. Entries stay until
  // the list is cleared, so a check that something has not happened must stand before the step
  // that causes it.
  bool Notified(WORD id, WORD code) const
  {
    for (const Command& command : sCommands)
      if (command.id == id && command.code == code)
        return true;
    return false;
  }
  HWND Item(int id) const { return GetDlgItem(dialog, id); }
  HWND dialog = nullptr;
};

// The expected numbers follow from base units of 6 by 13 pixels: a horizontal unit is 6/4 pixel
// and a vertical one 13/8. The client area is thus 160 * 6 / 4 = 240 wide and 100 * 13 / 8 =
// 162.5, rounded to 163, high.
TEST_F(DialogTest, TemplateUnitsBecomePixels)
{
  RECT client;
  GetClientRect(dialog, &client);
  EXPECT_EQ(client.right, 240);
  EXPECT_EQ(client.bottom, 163);
  RECT edit;
  GetWindowRect(Item(100), &edit);
  POINT topLeft{edit.left, edit.top};
  ScreenToClient(dialog, &topLeft);
  // 7 units are 10.5 pixels, rounded to 11; 66 units are 99 pixels.
  EXPECT_EQ(topLeft.x, 11);
  EXPECT_EQ(topLeft.x + edit.right - edit.left, 110);
  EXPECT_EQ(topLeft.y, MulDiv(7, 13, 8));
  // The same edges as the edit field, given as corners: 7 + 66 = 73 units, or 109.5 pixels,
  // rounded to 110. MapDialogRect has to agree with the placing of the controls, or programs that
  // compute positions themselves would be a pixel off.
  RECT units{7, 7, 73, 19};
  MapDialogRect(dialog, &units);
  EXPECT_EQ(units.right, 110);
}

// Programs often set controls from within their own notification handlers, where an echo could
// cause a loop. The list must be wholly empty, so an unexpected code from any control fails the
// test too.
TEST_F(DialogTest, CodeChangesSendNoNotification)
{
  SetWindowText(Item(100), "typed by code");
  SendMessage(Item(101), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("first"));
  SendMessage(Item(101), CB_SETCURSEL, 0, 0);
  CheckDlgButton(dialog, 102, BST_CHECKED);
  SendMessage(Item(105), PBM_SETPOS, 50, 0);
  EXPECT_TRUE(sCommands.empty());
  char text[32];
  GetWindowText(Item(100), text, sizeof(text));
  EXPECT_STREQ(text, "typed by code");
  EXPECT_EQ(IsDlgButtonChecked(dialog, 102), UINT(BST_CHECKED));
}

TEST_F(DialogTest, UserActionsNotify)
{
  SetFocus(Item(100));
  Key(Item(100), Qt::Key_A, "a");
  EXPECT_TRUE(Notified(100, EN_CHANGE));
  SendMessage(Item(101), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("first"));
  SendMessage(Item(101), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("second"));
  auto* combo = qobject_cast<QComboBox*>(WidgetOf(Item(101)));
  ASSERT_NE(combo, nullptr);
  // Qt emits activated when the user picks an entry, but not when code sets the index, so emitting
  // it by hand stands for the user's choice. The signal alone does not change the current index.
  emit combo->activated(1);
  EXPECT_TRUE(Notified(101, CBN_SELCHANGE));
  // A check box that is not automatic keeps its state when clicked; the owner sets it.
  SendMessage(Item(102), BM_CLICK, 0, 0);
  EXPECT_TRUE(Notified(102, BN_CLICKED));
  EXPECT_EQ(IsDlgButtonChecked(dialog, 102), UINT(BST_UNCHECKED));
}

// The dialog procedure does nothing on these clicks, so the clearing of "One" must come from the
// automatic style and the shared group.
TEST_F(DialogTest, AutomaticRadioButtonsClearTheirGroup)
{
  SendMessage(Item(103), BM_CLICK, 0, 0);
  SendMessage(Item(104), BM_CLICK, 0, 0);
  EXPECT_EQ(IsDlgButtonChecked(dialog, 103), UINT(BST_UNCHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dialog, 104), UINT(BST_CHECKED));
}

TEST_F(DialogTest, EnterChoosesTheDefaultButtonAndEscapeCancels)
{
  SetFocus(Item(100));
  Key(Item(100), Qt::Key_Return);
  EXPECT_TRUE(Notified(IDOK, BN_CLICKED));
  // Has to be checked before Escape is sent, since the list keeps its entries and would then hold
  // IDCANCEL as well.
  EXPECT_FALSE(Notified(IDCANCEL, BN_CLICKED));
  Key(Item(100), Qt::Key_Escape);
  EXPECT_TRUE(Notified(IDCANCEL, BN_CLICKED));
  // Closing the window is Cancel too.
  sCommands.clear();
  SendMessage(dialog, WM_CLOSE, 0, 0);
  EXPECT_TRUE(Notified(IDCANCEL, BN_CLICKED));
}

// The ampersand marks the next letter for underlining on display, but it remains part of the
// window text and must be read back unchanged.
TEST_F(DialogTest, StaticShowsPrefixMarksAsThePlatformDoes)
{
  char text[16];
  GetWindowText(Item(106), text, sizeof(text));
  EXPECT_STREQ(text, "&Label");
}

// Without CBS_SORT the items keep the order of insertion: Apple 0, apricot 1, Banana 2, apple pie
// 3. A search begins after the given index, so -1 starts at item 0 and 0 starts at item 1.
// Matching ignores case; CB_FINDSTRING compares beginnings and CB_FINDSTRINGEXACT whole strings.
TEST(ComboBox, SearchRulesAndItemData)
{
  QzEnsureApplication();
  HWND combo = CreateWindowEx(0, WC_COMBOBOX, "", CBS_DROPDOWN, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  for (const char* item : {"Apple", "apricot", "Banana", "apple pie"})
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  // Adding items selects none, so there is no current index yet.
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("ap")), 0);
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRING, 0, reinterpret_cast<LPARAM>("ap")), 1);
  // The search wraps around after the last item.
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRING, 3, reinterpret_cast<LPARAM>("ap")), 0);
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>("APPLE PIE")), 3);
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("cherry")), CB_ERR);
  // The value needs more than 32 bits, so it comes back intact only if item data is kept at full
  // pointer width.
  SendMessage(combo, CB_SETITEMDATA, 2, LPARAM(0x123456789AB));
  EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 2, 0), LRESULT(0x123456789AB));
  EXPECT_EQ(SendMessage(combo, CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("ban")), 2);
  char text[16];
  // The result is the length without the terminator, 6 for "Banana"; the buffer must have room for
  // one more.
  EXPECT_EQ(SendMessage(combo, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(text)), 6);
  EXPECT_STREQ(text, "Banana");
  // Deleting returns the number of items left, 4 - 1 = 3.
  EXPECT_EQ(SendMessage(combo, CB_DELETESTRING, 0, 0), 3);
  EXPECT_EQ(SendMessage(combo, CB_GETLBTEXT, 9, reinterpret_cast<LPARAM>(text)), CB_ERR);
  DestroyWindow(combo);
}

// Setting the range or the position returns the former value: the default range of 0 to 100, then
// position 0. The requested 150 is beyond the range and is stored as 100.
TEST(ProgressBar, RangeAndPositionAreClamped)
{
  QzEnsureApplication();
  HWND bar = CreateWindowEx(0, PROGRESS_CLASS, "", 0, 0, 0, 100, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(SendMessage(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 100)), MAKELRESULT(0, 100));
  EXPECT_EQ(SendMessage(bar, PBM_SETPOS, 150, 0), 0);
  EXPECT_EQ(SendMessage(bar, PBM_GETPOS, 0, 0), 100);
  DestroyWindow(bar);
}

TEST(TabControl, DisplayAreaAndNotifications)
{
  QzEnsureApplication();
  HWND tab = CreateWindowEx(0, WC_TABCONTROL, "", 0, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  TCITEM item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<char*>("One");
  EXPECT_EQ(SendMessage(tab, TCM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)), 0);
  item.pszText = const_cast<char*>("Two");
  EXPECT_EQ(SendMessage(tab, TCM_INSERTITEM, 1, reinterpret_cast<LPARAM>(&item)), 1);
  // The result is the previous selection. It is 0, so the first tab inserted became the current
  // one without being asked to.
  EXPECT_EQ(SendMessage(tab, TCM_SETCURSEL, 1, 0), 0);
  RECT rect{0, 0, 300, 200};
  // FALSE turns the control's outer rectangle into the area left for page contents, TRUE does the
  // reverse. The height of the tab row depends on font and style, so the first step is checked
  // loosely, but going back must give the exact outer edges.
  SendMessage(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rect));
  EXPECT_GT(rect.top, 10);
  EXPECT_LT(rect.bottom, 200);
  SendMessage(tab, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&rect));
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right, 300);
  DestroyWindow(tab);
}

TEST(ModalDialog, RunsANestedLoopUntilEndDialog)
{
  QzEnsureApplication();
  sCommands.clear();
  // Queued before the blocking call, so it fires inside the dialog's own loop. The command is
  // posted and not sent, which lets this handler return before the box ends. If the title no
  // longer matched the template, nothing would end the loop and the test would hang.
  QTimer::singleShot(0, [] {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->isVisible() && widget->windowTitle() == "Test")
        PostMessage(reinterpret_cast<HWND>(widget->property("qzHwnd").value<quintptr>()), WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(DialogBoxIndirectParam(nullptr, &kDialog, nullptr, TestDialogProc, 0), IDOK);
}

// A centred box goes over its owner's middle, but is kept whole on the owner's screen.
TEST(ModalDialog, CentredOverItsOwnerAndKeptOnTheScreen)
{
  QzEnsureApplication();
  // With the same font as the test dialog, 40 by 40 units make 60 by 65 pixels.
  const DLGTEMPLATE ownerTemplate = {WS_POPUP, 0, 0, 0, 40, 40, "Owner", 8, "MS Sans Serif", 0, nullptr};
  HWND owner = CreateDialogIndirectParam(nullptr, &ownerTemplate, nullptr, TestDialogProc, 0);
  ASSERT_NE(owner, nullptr);
  QRect work = QGuiApplication::primaryScreen()->availableGeometry();
  struct SCase {
    QPoint ownerAt;
    const char* what;
  };
  // Half of 60 by 65 is about 30 by 32, so the first owner sits in the middle of the work area.
  // The second leaves no room to its left or above it.
  const SCase cases[] = {{work.center() - QPoint(30, 32), "room around the owner"},
                         {work.topLeft(), "owner in the screen's corner"}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetWindowPos(owner, nullptr, c.ownerAt.x(), c.ownerAt.y(), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(owner, SW_SHOW);
    HWND box = CreateDialogIndirectParam(nullptr, &kDialog, owner, TestDialogProc, 0);
    ASSERT_NE(box, nullptr);
    RECT ownerRect, boxRect;
    GetWindowRect(owner, &ownerRect);
    GetWindowRect(box, &boxRect);
    // RECT's right and bottom lie just outside the window, so the differences are its true width
    // and height, as this QRect constructor expects.
    QRect placed(boxRect.left, boxRect.top, boxRect.right - boxRect.left, boxRect.bottom - boxRect.top);
    EXPECT_TRUE(work.contains(placed));
    QRect ownerPlace(ownerRect.left, ownerRect.top, ownerRect.right - ownerRect.left, ownerRect.bottom - ownerRect.top);
    EXPECT_TRUE(placed.contains(ownerPlace));
    // The box is at least 240 pixels wide and its owner 60, so plain centring would start it about
    // 30 - 120 = -90 pixels from the corner. It has to be pushed back to the corner itself.
    if (c.ownerAt == work.topLeft()) {
      EXPECT_EQ(placed.topLeft(), work.topLeft());
    }
    DestroyWindow(box);
  }
  DestroyWindow(owner);
  QzProcessPendingMessages();
}

// A modal box is owned by a top-level window that it disables while it runs; the box itself
// must stay usable, with its focus, also when its owner was disabled before it opened.
TEST(ModalDialog, OwnedBoxStaysEnabledWhileItsOwnerIsDisabled)
{
  QzEnsureApplication();
  const DLGTEMPLATE ownerTemplate = {WS_POPUP | WS_CAPTION, 0, 0, 0, 100, 60, "Owner", 8, "MS Sans Serif", 0, nullptr};
  HWND owner = CreateDialogIndirectParam(nullptr, &ownerTemplate, nullptr, TestDialogProc, 0);
  ASSERT_NE(owner, nullptr);
  ShowWindow(owner, SW_SHOW);
  for (bool ownerDisabledBefore : {false, true}) {
    SCOPED_TRACE(ownerDisabledBefore);
    EnableWindow(owner, !ownerDisabledBefore);
    // The starting values are the opposite of what is expected, so the checks also fail if the
    // timer never examined the box.
    bool boxEnabled = false, boxFocused = false, ownerEnabled = true;
    // The owner is disabled only while the box runs, so the states must be read inside the nested
    // loop. Capturing locals by reference works because DialogBoxIndirectParam returns only after
    // the command posted here has ended the box.
    QTimer::singleShot(0, [&] {
      for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle() == "Test") {
          auto* box = reinterpret_cast<HWND>(widget->property("qzHwnd").value<quintptr>());
          // Both views are needed: Qt treats a widget as disabled when its parent is, even if the
          // Win32 state says otherwise.
          boxEnabled = IsWindowEnabled(box) && widget->isEnabled();
          boxFocused = widget->focusWidget() != nullptr;
          ownerEnabled = IsWindowEnabled(owner);
          PostMessage(box, WM_COMMAND, IDOK, 0);
        }
    });
    EXPECT_EQ(DialogBoxIndirectParam(nullptr, &kDialog, owner, TestDialogProc, 0), IDOK);
    EXPECT_TRUE(boxEnabled);
    EXPECT_TRUE(boxFocused);
    EXPECT_FALSE(ownerEnabled);
    // Closing the box restores the owner's earlier state and does not simply enable it: enabled
    // after the first round, still disabled after the second.
    EXPECT_EQ(bool(IsWindowEnabled(owner)), !ownerDisabledBefore);
  }
  DestroyWindow(owner);
}

}  // namespace
