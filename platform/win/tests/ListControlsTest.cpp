/*
 * Drives list boxes, report views, address controls and tree views with window messages, as a
 * program would, and checks the replies. The fixture creates a fresh parent window for each test,
 * and the controls are its children. The parent's RecordingProc stores the commands and item
 * changes it receives in two file-wide vectors, which lets a test show that changes made from code
 * stay silent while the user's actions are reported. Where a user's action or the visible result
 * matters, WidgetOf finds the Qt widget behind a window handle and the test works on that widget
 * directly.
 */
#include "windows.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QWidget>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Holds the whole wParam of each WM_COMMAND: the control's id in the low word, the notification
// code in the high word.
std::vector<WPARAM> sCommands;
// LVN_ITEMCHANGED as (row, new state).
std::vector<std::pair<int, UINT>> sItemChanges;

LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_COMMAND)
    sCommands.push_back(wParam);
  // An NMLISTVIEW begins with an NMHDR, so the code can be read first and the pointer cast to the
  // larger structure only once the code says it is one.
  if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == LVN_ITEMCHANGED) {
    auto* change = reinterpret_cast<NMLISTVIEW*>(lParam);
    sItemChanges.emplace_back(change->iItem, change->uNewState);
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// Searches the application's widgets for the one whose qzHwnd property equals the handle. It
// returns null when none matches, so callers check the result before using the widget.
QWidget* WidgetOf(HWND window)
{
  for (QWidget* widget : QApplication::allWidgets())
    if (widget->property("qzHwnd").value<quintptr>() == quintptr(window))
      return widget;
  return nullptr;
}

class ListControlsTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    QzEnsureApplication();
    // A class name can be registered only once in a process, while SetUp runs for every test. The
    // static runs the registration the first time and keeps its result for later tests.
    static const bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = RecordingProc;
      wc.lpszClassName = "ListControlsParent";
      return RegisterClass(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    // The records outlive a test, so they are emptied before the new parent can receive messages.
    sCommands.clear();
    sItemChanges.clear();
    mParent = CreateWindowEx(0, "ListControlsParent", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(mParent, nullptr);
  }
  void TearDown() override
  {
    DestroyWindow(mParent);
    // Handles messages still queued after the window is gone, so they do not run during the next
    // test.
    QzProcessPendingMessages();
  }

  // A child window passes its id in the menu parameter; that id comes back in the low word of
  // WM_COMMAND.
  HWND Child(LPCSTR className, DWORD style, int id)
  {
    return CreateWindowEx(0, className, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 200, 100, mParent,
                          reinterpret_cast<HMENU>(INT_PTR(id)), nullptr, nullptr);
  }

  HWND mParent = nullptr;
};

LRESULT AddText(HWND list, const char* text)
{
  return SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

TEST_F(ListControlsTest, ListBoxesKeepOrderDataAndTheSearchRules)
{
  HWND list = Child(WC_LISTBOX, LBS_NOTIFY, 10);
  ASSERT_NE(list, nullptr);
  for (const char* text : {"Item 10", "Item 1", "banana"})
    AddText(list, text);
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
  // A start of -1 searches from the top, and case is ignored. LB_FINDSTRING matches beginnings, so
  // "item 1" finds "Item 10" at 0, while the exact search needs the whole text and finds row 1.
  EXPECT_EQ(SendMessage(list, LB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("item 1")), 0);
  EXPECT_EQ(SendMessage(list, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>("item 1")), 1);
  EXPECT_EQ(SendMessage(list, LB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("BAN")), 2);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(SendMessage(list, LB_SETITEMDATA, 1, 77), 0);
  EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 1, 0), 77);
  char text[16];
  EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 0, 0), 7);
  EXPECT_EQ(SendMessage(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text)), 7);
  EXPECT_STREQ(text, "Item 10");
  EXPECT_EQ(SendMessage(list, LB_GETTEXT, 5, reinterpret_cast<LPARAM>(text)), LB_ERR);
  // Returns the number of items left, here 2, not the index that was removed.
  EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 0, 0), 2);
  EXPECT_TRUE(sCommands.empty());

  HWND sorted = Child(WC_LISTBOX, LBS_SORT, 11);
  for (const char* item : {"pear", "Apple", "fig"})
    AddText(sorted, item);
  SendMessage(sorted, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "Apple");
  SendMessage(sorted, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "pear");
}

TEST_F(ListControlsTest, OnlyTheUsersClicksNotify)
{
  HWND list = Child(WC_LISTBOX, LBS_NOTIFY, 10);
  HWND quiet = Child(WC_LISTBOX, 0, 11);
  for (HWND box : {list, quiet})
    AddText(box, "one");
  SendMessage(list, LB_SETCURSEL, 0, 0);
  EXPECT_TRUE(sCommands.empty());
  for (HWND box : {list, quiet}) {
    auto* widget = qobject_cast<QListWidget*>(WidgetOf(box));
    ASSERT_NE(widget, nullptr);
    // Raises the widget's own signal in place of a user's double click. The box without LBS_NOTIFY
    // gets the same signal but must send its parent nothing.
    emit widget->itemDoubleClicked(widget->item(0));
  }
  EXPECT_EQ(sCommands, std::vector<WPARAM>({MAKEWPARAM(10, LBN_DBLCLK)}));
}

TEST_F(ListControlsTest, ReportViewsHoldColumnsAndRows)
{
  HWND view = Child(WC_LISTVIEW, LVS_REPORT, 20);
  ASSERT_NE(view, nullptr);
  LVCOLUMN column{};
  column.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH;
  column.cx = 240;
  column.pszText = const_cast<LPSTR>("Component");
  EXPECT_EQ(SendMessage(view, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&column)), 0);
  column.cx = 80;
  column.pszText = const_cast<LPSTR>("Version");
  EXPECT_EQ(SendMessage(view, LVM_INSERTCOLUMN, 1, reinterpret_cast<LPARAM>(&column)), 1);
  EXPECT_EQ(SendMessage(view, LVM_GETCOLUMNWIDTH, 0, 0), 240);
  EXPECT_EQ(SendMessage(view, LVM_GETCOLUMNWIDTH, 1, 0), 80);

  for (int row = 0; row < 2; ++row) {
    std::string name = "lib" + std::to_string(row) + ".so";
    LVITEM item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = name.data();
    EXPECT_EQ(SendMessage(view, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)), row);
    item.iSubItem = 1;
    item.pszText = const_cast<LPSTR>("1.0.0.7");
    EXPECT_TRUE(SendMessage(view, LVM_SETITEMTEXT, WPARAM(row), reinterpret_cast<LPARAM>(&item)));
  }
  EXPECT_EQ(SendMessage(view, LVM_GETITEMCOUNT, 0, 0), 2);
  // Just large enough for "lib1.so": 7 characters and the terminator. The reply counts only the 7
  // characters.
  char text[8];
  LVITEM read{};
  read.iSubItem = 0;
  read.pszText = text;
  read.cchTextMax = sizeof text;
  EXPECT_EQ(SendMessage(view, LVM_GETITEMTEXT, 1, reinterpret_cast<LPARAM>(&read)), 7);
  EXPECT_STREQ(text, "lib1.so");
  auto* tree = qobject_cast<QTreeWidget*>(WidgetOf(view));
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->headerItem()->text(1), "Version");
  EXPECT_EQ(tree->topLevelItem(0)->text(1), "1.0.0.7");
  EXPECT_TRUE(SendMessage(view, LVM_DELETEALLITEMS, 0, 0));
  EXPECT_EQ(SendMessage(view, LVM_GETITEMCOUNT, 0, 0), 0);
}

TEST_F(ListControlsTest, ReportViewRowsKeepTheirDataStatesAndPlaces)
{
  HWND view = Child(WC_LISTVIEW, LVS_REPORT | LVS_SINGLESEL, 21);
  ASSERT_NE(view, nullptr);
  LVCOLUMN column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.cx = 60;
  for (const char* heading : {"A", "B"}) {
    column.pszText = const_cast<LPSTR>(heading);
    // Index 9 lies past the last column, so each heading is appended, giving A and then B.
    SendMessage(view, LVM_INSERTCOLUMN, 9, reinterpret_cast<LPARAM>(&column));
  }
  for (int row = 0; row < 3; ++row) {
    LVITEM item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = row;
    item.pszText = const_cast<LPSTR>("a");
    item.lParam = 100 + row;
    SendMessage(view, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
    item.iSubItem = 1;
    item.pszText = const_cast<LPSTR>("b");
    SendMessage(view, LVM_SETITEMTEXT, WPARAM(row), reinterpret_cast<LPARAM>(&item));
  }
  // The header's items lie where the columns are, in the list's client coordinates.
  HWND header = reinterpret_cast<HWND>(SendMessage(view, LVM_GETHEADER, 0, 0));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(SendMessage(view, LVM_GETHEADER, 0, 0), reinterpret_cast<LRESULT>(header));
  EXPECT_EQ(SendMessage(header, HDM_GETITEMCOUNT, 0, 0), 2);
  // On input the left field says which rectangle is wanted; the call then overwrites it with the
  // result, so it must be set anew before another request.
  RECT first{}, second{}, row{LVIR_BOUNDS, 0, 0, 0};
  SendMessage(header, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
  SendMessage(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
  ASSERT_TRUE(SendMessage(view, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row)));
  EXPECT_EQ(first.right - first.left, 60);
  EXPECT_EQ(second.left, first.right);
  EXPECT_EQ(row.left, first.left);
  EXPECT_EQ(row.right, second.right);

  // Only the first column is the item, unless the whole row is.
  LVHITTESTINFO hit{};
  hit.pt = POINT{first.left + 5, (row.top + row.bottom) / 2};
  EXPECT_EQ(SendMessage(view, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 1);
  EXPECT_EQ(hit.flags, UINT(LVHT_ONITEMLABEL));
  // This point is over the second column, so the hit test gives -1 until full row selection is
  // switched on. The same point then gives row 1.
  hit.pt.x = second.left + 5;
  EXPECT_EQ(SendMessage(view, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), -1);
  SendMessage(view, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  EXPECT_EQ(SendMessage(view, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 1);

  // States set from code notify no one; a click does, once per changed row.
  LVITEM state{};
  state.state = state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessage(view, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
  EXPECT_EQ(SendMessage(view, LVM_GETITEMSTATE, 0, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_TRUE(sItemChanges.empty());
  auto* tree = qobject_cast<QTreeWidget*>(WidgetOf(view));
  // Clicks the middle of row 2 while row 0 is selected, so one row must lose its state and another
  // gain it.
  QPoint at = tree->visualItemRect(tree->topLevelItem(2)).center();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(tree->viewport()->mapToGlobal(at)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(tree->viewport(), &press);
  ASSERT_GE(sItemChanges.size(), 2u);
  // The test allows a row to be reported more than once, and the map keeps the last state given
  // for each. Row 0 must end with no state and row 2 with both; an entry for row 1 would fail the
  // comparison.
  std::map<int, UINT> last;
  for (auto [changed, now] : sItemChanges)
    last[changed] = now;
  EXPECT_EQ(last, (std::map<int, UINT>{{0, 0u}, {2, UINT(LVIS_SELECTED | LVIS_FOCUSED)}}));

  // A column goes with its texts; the rows keep their item data.
  EXPECT_TRUE(SendMessage(view, LVM_DELETECOLUMN, 0, 0));
  EXPECT_EQ(SendMessage(header, HDM_GETITEMCOUNT, 0, 0), 1);
  char text[8];
  LVITEM read{};
  read.mask = LVIF_TEXT | LVIF_PARAM;
  // The subitem stays 0, which names the former second column now that the first is gone, hence
  // "b". The data is 100 + 2 = 102.
  read.iItem = 2;
  read.pszText = text;
  read.cchTextMax = sizeof text;
  EXPECT_TRUE(SendMessage(view, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&read)));
  EXPECT_STREQ(text, "b");
  EXPECT_EQ(read.lParam, 102);
}

TEST_F(ListControlsTest, AddressesRoundTripThroughTheAddressControl)
{
  HWND address = Child(WC_IPADDRESS, 0, 30);
  ASSERT_NE(address, nullptr);
  // Starts as 1 so that the 0 read back proves the call wrote it. The return value counts the
  // fields that are filled in, so a blank control gives 0.
  DWORD value = 1;
  EXPECT_EQ(SendMessage(address, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&value)), 0);
  EXPECT_EQ(value, 0u);
  EXPECT_TRUE(SendMessage(address, IPM_ISBLANK, 0, 0));
  SendMessage(address, IPM_SETADDRESS, 0, MAKEIPADDRESS(10, 0, 0, 1));
  EXPECT_EQ(SendMessage(address, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&value)), 4);
  EXPECT_EQ(value, 0x0A000001u);
  // Only two fields are filled: 192 is 0xC0 and 168 is 0xA8, they take the two high bytes, and the
  // blank fields count as 0.
  SetWindowText(address, "192.168");
  EXPECT_EQ(SendMessage(address, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&value)), 2);
  EXPECT_EQ(value, 0xC0A80000u);
  EXPECT_TRUE(sCommands.empty());
}

TEST_F(ListControlsTest, TreeViewsHandOutItemHandlesThatGoWithTheirItems)
{
  HWND tree = Child(WC_TREEVIEW, TVS_LINESATROOT, 40);
  ASSERT_NE(tree, nullptr);
  // Returns the new item's handle, or null when the parent is not a live item.
  auto insert = [&](HTREEITEM parent, HTREEITEM after, const char* text, LPARAM data) {
    TVINSERTSTRUCT item{};
    item.hParent = parent;
    item.hInsertAfter = after;
    item.item.mask = TVIF_TEXT | TVIF_PARAM;
    item.item.pszText = const_cast<LPSTR>(text);
    item.item.lParam = data;
    return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)));
  };
  auto next = [&](HTREEITEM item, UINT relation) {
    return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
  };
  HTREEITEM fruit = insert(TVI_ROOT, TVI_LAST, "fruit", 1);
  HTREEITEM pear = insert(fruit, TVI_LAST, "pear", 2);
  HTREEITEM apple = insert(fruit, TVI_FIRST, "apple", 3);
  // Inserted straight after apple, which had gone in before pear, so the children read apple, fig,
  // pear.
  HTREEITEM fig = insert(fruit, apple, "fig", 4);
  ASSERT_TRUE(fruit && pear && apple && fig);
  EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), 4);
  EXPECT_EQ(next(nullptr, TVGN_ROOT), fruit);
  EXPECT_EQ(next(fruit, TVGN_CHILD), apple);
  EXPECT_EQ(next(apple, TVGN_NEXT), fig);
  EXPECT_EQ(next(fig, TVGN_NEXT), pear);
  EXPECT_EQ(next(pear, TVGN_PARENT), fruit);
  char text[16];
  TVITEM item{};
  item.mask = TVIF_TEXT | TVIF_PARAM;
  item.hItem = fig;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  EXPECT_TRUE(SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)));
  EXPECT_STREQ(text, "fig");
  EXPECT_EQ(item.lParam, 4);
  EXPECT_TRUE(SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(pear)));
  EXPECT_EQ(next(nullptr, TVGN_CARET), pear);

  // Deleting an item takes its children's handles with it.
  EXPECT_TRUE(SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(fruit)));
  EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), 0);
  // The handle of fig died with its parent fruit. The control has to recognise such a handle and
  // refuse it, both for reading an item and, with pear below, as the parent of a new one.
  item.hItem = fig;
  EXPECT_FALSE(SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)));
  EXPECT_EQ(insert(pear, TVI_LAST, "seed", 5), nullptr);
}

} // namespace
