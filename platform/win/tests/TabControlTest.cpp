/*
 * Drives a tab control holding three tabs and checks its selection, the notifications its parent
 * receives and the geometry of its display area. User input is imitated with Qt events sent to the
 * QTabBar inside the control's widget, while the outcome is read back with TCM_ messages, so the
 * widget and the window have to agree. The notification codes live in one list shared by all
 * tests, which SetUp empties last and which a test empties again before a step it wants to judge
 * alone.
 */
#include "ControlParent.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <gtest/gtest.h>

#include <vector>

namespace {

class TabControlTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    mTab = mParent.Child(WC_TABCONTROL, WS_TABSTOP, 10, 10, 240, 160, 1004);
    ASSERT_NE(mTab, nullptr);
    // The index to insert at is the current item count, 0, 1 and then 2, so the tabs are appended
    // in this order.
    for (const char* text : {"One", "Two", "Three"}) {
      TCITEM item{};
      item.mask = TCIF_TEXT;
      item.pszText = const_cast<char*>(text);
      SendMessage(mTab, TCM_INSERTITEM, WPARAM(SendMessage(mTab, TCM_GETITEMCOUNT, 0, 0)),
                  reinterpret_cast<LPARAM>(&item));
    }
    // Drops anything reported during creation and insertion.
    ControlParent::Codes().clear();
  }
  // Null when the control has no widget or no tab bar. Click and Key use the result unchecked, so
  // a test asserts it before calling them.
  QTabBar* Row() const
  {
    QWidget* control = WidgetOfWindow<QWidget>(mTab);
    return control ? control->findChild<QTabBar*>() : nullptr;
  }
  void Click(int index)
  {
    QTabBar* row = Row();
    QPointF at = row->tabRect(index).center();
    // The buttons argument is the state after the event: left is held after the press and nothing
    // after the release.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, at, row->mapToGlobal(at), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(row, &event);
    }
  }
  void Key(int key, Qt::KeyboardModifiers modifiers)
  {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(Row(), &event);
  }
  int Selected() const { return int(SendMessage(mTab, TCM_GETCURSEL, 0, 0)); }
  // FALSE turns a window rectangle into the area left for pages. The rectangle must match the 240
  // by 160 size given in SetUp.
  RECT DisplayArea() const
  {
    RECT area{0, 0, 240, 160};
    SendMessage(mTab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    return area;
  }

  ControlParent mParent;
  HWND mTab = nullptr;
};

// Comparing whole vectors checks order and number too: changing comes before changed, each once.
const std::vector<UINT> kOneChange = {TCN_SELCHANGING, TCN_SELCHANGE};

TEST_F(TabControlTest, TheUsersChoiceOfATabTellsTheParent)
{
  ASSERT_NE(Row(), nullptr);
  EXPECT_EQ(Selected(), 0);
  struct Case {
    const char* action;
    int key;
    Qt::KeyboardModifiers modifiers;
    // A tab index to click, or -1 to send the key instead.
    int click;
    int selected;
  };
  // The cases build on each other, since the selection is not reset between them: it goes from 0
  // to 2, 0, 2, 1, 2 and back to 0. Moving or removing a case changes what the next one must
  // expect.
  const Case cases[] = {
      {"click on the third tab", 0, Qt::NoModifier, 2, 2},
      {"Ctrl+Tab wraps to the first", Qt::Key_Tab, Qt::ControlModifier, -1, 0},
      {"Ctrl+Shift+Tab wraps to the last", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1, 2},
      {"Left arrow", Qt::Key_Left, Qt::NoModifier, -1, 1},
      {"Right arrow", Qt::Key_Right, Qt::NoModifier, -1, 2},
      {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, -1, 0},
  };
  for (const Case& c : cases) {
    ControlParent::Codes().clear();
    if (c.click >= 0)
      Click(c.click);
    else
      Key(c.key, c.modifiers);
    EXPECT_EQ(Selected(), c.selected) << c.action;
    EXPECT_EQ(ControlParent::Codes(), kOneChange) << c.action;
  }
}

TEST_F(TabControlTest, ChangesFromCodeTellNoOne)
{
  // The message returns the tab selected before, here 0, not the new one.
  EXPECT_EQ(SendMessage(mTab, TCM_SETCURSEL, 2, 0), 0);
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(SendMessage(mTab, TCM_SETCURSEL, 5, 0), -1) << "no such tab";
  EXPECT_EQ(Selected(), 2);
  // Tab 2 is the selected one, so even losing the selection this way must not notify the parent.
  EXPECT_TRUE(SendMessage(mTab, TCM_DELETEITEM, 2, 0));
  EXPECT_EQ(SendMessage(mTab, TCM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_TRUE(ControlParent::Codes().empty());
}

TEST_F(TabControlTest, TheDisplayAreaLiesBelowTheTabRowAndPagesPaintOverIt)
{
  QTabBar* row = Row();
  ASSERT_NE(row, nullptr);
  RECT area = DisplayArea();
  // QRect::bottom() is the last row inside the rectangle, so one more is the first free one.
  EXPECT_GE(area.top, row->geometry().bottom() + 1) << "the row is not covered";
  EXPECT_GT(area.left, 0);
  EXPECT_LT(area.right, 240);
  EXPECT_LT(area.bottom, 160);
  // Growing the area by the frame and row gives the window rectangle back.
  SendMessage(mTab, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&area));
  EXPECT_EQ(area.left, 0);
  EXPECT_EQ(area.top, 0);
  EXPECT_EQ(area.right, 240);
  EXPECT_EQ(area.bottom, 160);

  // A page of one colour laid over the display area shows whole, the row above it.
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    // Win32 takes a system colour as a class brush when it is given as its index plus one.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1);
    wc.lpszClassName = "TabControlTestPage";
    return RegisterClass(&wc) != 0;
  }();
  ASSERT_TRUE(registered);
  // The TRUE call above grew the area back to the whole window, so it is asked for again.
  area = DisplayArea();
  HWND page = CreateWindowEx(0, "TabControlTestPage", "", WS_CHILD | WS_VISIBLE, area.left, area.top,
                             area.right - area.left, area.bottom - area.top, mTab, nullptr, nullptr, nullptr);
  ASSERT_NE(page, nullptr);
  QImage picture = WidgetOfWindow<QWidget>(mTab)->grab().toImage();
  COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  const QRgb colour = qRgb(GetRValue(highlight), GetGValue(highlight), GetBValue(highlight));
  // The right and bottom of a RECT lie outside it, hence the minus one for the last corner. The
  // masks leave alpha out of the comparison.
  for (QPoint at : {QPoint(area.left, area.top), QPoint(area.right - 1, area.bottom - 1),
                    QPoint((area.left + area.right) / 2, (area.top + area.bottom) / 2)})
    EXPECT_EQ(picture.pixel(at) & 0xFFFFFF, colour & 0xFFFFFF) << at.x() << "," << at.y();
  // The page's colour at the first tab's centre would mean that the page covers the row.
  EXPECT_NE(picture.pixel(row->tabRect(0).center()) & 0xFFFFFF, colour & 0xFFFFFF);
  DestroyWindow(page);
}

TEST_F(TabControlTest, WithoutTabsTheDisplayAreaIsInsideTheFrame)
{
  SendMessage(mTab, TCM_DELETEALLITEMS, 0, 0);
  RECT area = DisplayArea();
  // With no row to make space for, the top inset is just the frame, as at the left.
  EXPECT_EQ(area.top, area.left);
  EXPECT_GT(area.left, 0);
}

} // namespace
