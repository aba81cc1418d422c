/*
 * Checks combo boxes with CB_ messages and on the QComboBox behind the window: item order,
 * searching, text against selection, notifications, and size. The fixture's ControlParent owns the
 * top-level window, creates the controls as its children and records their notification codes in a
 * static list. Its constructor clears that list, so a test starts with no codes. The last test
 * also puts text into a plain edit control.
 */
#include "ControlParent.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

QComboBox* WidgetOf(HWND window)
{
  return WidgetOfWindow<QComboBox>(window);
}

// Returns the index the item got, which in a sorted box depends on the items already there.
LRESULT Add(HWND combo, const char* text)
{
  return SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

// CB_GETLBTEXT is told no buffer size, so the item texts used here must fit in 64 bytes with their
// terminator.
std::string ItemText(HWND combo, int index)
{
  char text[64] = {};
  SendMessage(combo, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text));
  return text;
}

std::string Text(HWND combo)
{
  char text[64] = {};
  GetWindowText(combo, text, sizeof text);
  return text;
}

class ComboBoxTest : public ::testing::Test {
protected:
  HWND Combo(DWORD style, int height = 120) { return mParent.Child(WC_COMBOBOX, style, 10, 10, 150, height); }

  ControlParent mParent;
};

TEST_F(ComboBoxTest, SortedBoxesAddInOrderButInsertWhereTold)
{
  HWND combo = Combo(CBS_DROPDOWNLIST | CBS_SORT);
  EXPECT_EQ(Add(combo, "WMV"), 0);
  // Sorting ignores case: "avi" goes before "WMV" and "Mov" between them, at 1. By character code
  // the capitals would come first.
  EXPECT_EQ(Add(combo, "avi"), 0);
  EXPECT_EQ(Add(combo, "Mov"), 1);
  EXPECT_EQ(SendMessage(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zzz")), 0) << "not sorted";
  // Index -1 means the end. Four items are there, so the new one gets 4; the next call asks for 9
  // with five items, and fails without adding.
  EXPECT_EQ(SendMessage(combo, CB_INSERTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("aaa")), 4) << "appended";
  EXPECT_EQ(SendMessage(combo, CB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("past")), CB_ERR);
  std::vector<std::string> items;
  for (int i = 0; i < SendMessage(combo, CB_GETCOUNT, 0, 0); ++i)
    items.push_back(ItemText(combo, i));
  EXPECT_EQ(items, (std::vector<std::string>{"zzz", "avi", "Mov", "WMV", "aaa"}));
}

TEST_F(ComboBoxTest, SelectStringTakesAPrefixAndKeepsTheSelectionWhenNothingMatches)
{
  HWND combo = Combo(CBS_DROPDOWNLIST);
  for (const char* item : {"4", "7", "8", "9"})
    Add(combo, item);
  SendMessage(combo, CB_SETITEMDATA, 2, LPARAM(128000));
  struct Case {
    const char* text;
    LRESULT found;
    LRESULT selected;
  };
  // The cases run in order on one box, so a failed search must leave the selection of the case
  // before: "5" keeps 2, and "77" keeps 3, since "7" is shorter than the text sought.
  for (Case c : {Case{"8", 2, 2}, Case{"5", CB_ERR, 2}, Case{"", 0, 0}, Case{"9", 3, 3}, Case{"77", CB_ERR, 3}}) {
    EXPECT_EQ(SendMessage(combo, CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(c.text)), c.found) << c.text;
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), c.selected) << c.text;
  }
  EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 2, 0), 128000);
  // The four items have indexes 0 to 3, so 4 is the first one out of range.
  EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 4, 0), CB_ERR);
  // A list without an edit part shows the text only of an item it has.
  EXPECT_EQ(SendMessage(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("7")), TRUE);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(SendMessage(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("6")), CB_ERR);
  EXPECT_EQ(Text(combo), "7");
}

TEST_F(ComboBoxTest, AnEditableBoxKeepsItsSelectionUnderATextOfItsOwn)
{
  HWND combo = Combo(CBS_DROPDOWN);
  for (const char* item : {"12.00", "15.00", "24 fps - Film"})
    Add(combo, item);
  SendMessage(combo, CB_SETCURSEL, 1, 0);
  EXPECT_EQ(Text(combo), "15.00");
  SetWindowText(combo, "23.98");
  EXPECT_EQ(Text(combo), "23.98");
  // "23.98" matches no item, yet index 1 stays selected: in this style text and selection are
  // separate, and a caller cannot take one from the other.
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
  Add(combo, "60.00");
  EXPECT_EQ(Text(combo), "23.98") << "adding an item keeps the edit text";
  EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 2, 0), 2);
  EXPECT_EQ(Text(combo), "24 fps - Film");
  // The exact search ignores case but compares whole strings, so "24" does not find "24 fps -
  // Film", as a prefix search would.
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>("24 FPS - FILM")), 2);
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>("24")), CB_ERR);
}

TEST_F(ComboBoxTest, CodeChangesAreSilentWhileTypingAndChoosingNotify)
{
  HWND combo = Combo(CBS_DROPDOWN);
  Add(combo, "1");
  Add(combo, "2");
  SendMessage(combo, CB_SETCURSEL, 1, 0);
  SetWindowText(combo, "2.50");
  SendMessage(combo, CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("1"));
  SendMessage(combo, CB_RESETCONTENT, 0, 0);
  Add(combo, "3");
  // None of the calls above may notify, or a program that fills its own box would react to itself
  // as if the user had acted.
  EXPECT_TRUE(ControlParent::Codes().empty());

  QLineEdit* edit = WidgetOf(combo)->lineEdit();
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, "4");
  QApplication::sendEvent(edit, &press);
  // Typing sends the update before the change, and both must arrive in that order.
  EXPECT_EQ(ControlParent::Codes(), (std::vector<UINT>{CBN_EDITUPDATE, CBN_EDITCHANGE}));
  ControlParent::Codes().clear();
  // The signal is emitted by hand in place of a user's choice from the list. Index 0 is valid,
  // since "3" was added after the reset.
  emit WidgetOf(combo)->activated(0);
  EXPECT_EQ(ControlParent::Codes(), (std::vector<UINT>{CBN_SELCHANGE, CBN_SELENDOK}));
}

// The height a template gives a drop-down combo is that of the dropped list; the closed box
// is one line of its font high, so it never covers the controls below it.
TEST_F(ComboBoxTest, TheClosedBoxIsOneLineHighAndTheListTakesTheRest)
{
  for (DWORD style : {DWORD(CBS_DROPDOWNLIST), DWORD(CBS_DROPDOWN)}) {
    HWND combo = Combo(style, 98);
    // The font is set after creation, so the closed height has to follow the new font and not the
    // one the box began with.
    SendMessage(combo, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    RECT rect;
    GetWindowRect(combo, &rect);
    int line = QFontMetrics(WidgetOf(combo)->font()).height();
    EXPECT_EQ(rect.right - rect.left, 150);
    EXPECT_EQ(rect.bottom - rect.top, line + 8) << style;
    EXPECT_GE(WidgetOf(combo)->maxVisibleItems(), 3);
    // The list cannot show more lines than the given height holds: at 13 pixels a line, 98 / 13
    // allows 7, and the closed box would be 21 high.
    EXPECT_LE(WidgetOf(combo)->maxVisibleItems(), 98 / line);
    // The new width is taken as it is, while the height of 200 goes to the list and leaves the
    // closed box at one line.
    MoveWindow(combo, 10, 40, 180, 200, FALSE);
    GetWindowRect(combo, &rect);
    EXPECT_EQ(rect.bottom - rect.top, line + 8);
    EXPECT_EQ(rect.right - rect.left, 180);
    DestroyWindow(combo);
  }
  HWND simple = Combo(CBS_SIMPLE, 98);
  RECT rect;
  GetWindowRect(simple, &rect);
  EXPECT_EQ(rect.bottom - rect.top, 98) << "a simple combo's list is always shown";
}

TEST_F(ComboBoxTest, TheDroppedListIsNeverNarrowerThanTheBox)
{
  HWND combo = Combo(CBS_DROPDOWNLIST);
  EXPECT_EQ(SendMessage(combo, CB_SETDROPPEDWIDTH, 300, 0), 300);
  EXPECT_EQ(WidgetOf(combo)->view()->minimumWidth(), 300);
  // A width of 40 is less than the box, so the answer is the box's own 150.
  EXPECT_EQ(SendMessage(combo, CB_SETDROPPEDWIDTH, 40, 0), 150);
}

} // namespace

// A long text put in by code shows its start: "29.97 fps - NTSC" in a narrow box read "7 fps - NTSC".
TEST_F(ComboBoxTest, TextPutInByCodeShowsItsStart)
{
  const char* kLong = "29.97 fps - NTSC, a text far wider than its box";
  HWND combo = mParent.Child(WC_COMBOBOX, CBS_DROPDOWN, 10, 10, 60, 120);
  // Id 8 keeps the edit apart from the combo, which has the default id 7.
  HWND edit = mParent.Child(WC_EDIT, ES_AUTOHSCROLL, 10, 40, 60, 20, 8);
  Add(combo, "12.00");
  Add(combo, kLong);
  const struct {
    const char* what;
    HWND window;
    std::function<void()> put;
  } cases[] = {
      {"combo text", combo, [&] { SetWindowText(combo, kLong); }},
      {"combo selection", combo, [&] { SendMessage(combo, CB_SETCURSEL, 1, 0); }},
      {"combo selected string", combo, [&] { SendMessage(combo, CB_SELECTSTRING, WPARAM(-1), LPARAM("29.97")); }},
      {"edit text", edit, [&] { SetWindowText(edit, kLong); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The text is cleared so that a case cannot pass on what the one before left. The selection
    // may stay at item 1, so choosing that item again must still write its text.
    SetWindowText(c.window, "");
    c.put();
    // The combo holds its line edit inside, while the edit control's window is a line edit itself.
    QLineEdit* line = c.window == combo ? WidgetOf(combo)->lineEdit() : WidgetOfWindow<QLineEdit>(edit);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text().toStdString(), kLong);
    // A line edit scrolls to keep its cursor in view, so a cursor at 0 shows the start and one at
    // the end would show the tail.
    EXPECT_EQ(line->cursorPosition(), 0);
  }
}
