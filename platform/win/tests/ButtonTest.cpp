/*
 * Builds a dialog of four buttons from a template in memory and checks them from two sides: with
 * window messages, as a program would, and on the Qt widget behind the window. The dialog
 * procedure collects the ids of clicked buttons in a global list, which SetUp empties before it
 * creates the dialog.
 */
#include "windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace {

const DLGITEMTEMPLATE kItems[] = {
    {WC_BUTTON, "Play", 100, BS_ICON | BS_FLAT | WS_TABSTOP | WS_VISIBLE, 7, 7, 20, 15, 0},
    {WC_BUTTON, "Loop", 101, BS_AUTOCHECKBOX | BS_LEFTTEXT | WS_TABSTOP | WS_VISIBLE, 7, 30, 60, 10, 0},
    {WC_BUTTON, "Manual", 102, BS_RADIOBUTTON | WS_GROUP | WS_VISIBLE, 7, 45, 60, 10, 0},
    {WC_BUTTON, "Automatic", 103, BS_RADIOBUTTON | WS_VISIBLE, 7, 58, 60, 10, 0},
};
const DLGTEMPLATE kDialog = {WS_POPUP, 0, 0, 0, 100, 80, nullptr, 8, "MS Sans Serif", WORD(std::size(kItems)), kItems};

std::vector<WORD> sClicked;

INT_PTR ButtonDialogProc(HWND, UINT message, WPARAM wParam, LPARAM)
{
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
    sClicked.push_back(LOWORD(wParam));
  // TRUE for WM_INITDIALOG lets the dialog choose the first focus; FALSE for the rest leaves them
  // to the default handling.
  return message == WM_INITDIALOG;
}

// Finds the widget by the handle kept in its qzHwnd property. The result is also null when the
// widget exists but is not a Widget.
template <class Widget> Widget* WidgetOf(HWND window)
{
  for (QWidget* widget : QApplication::allWidgets())
    if (widget->property("qzHwnd").value<quintptr>() == quintptr(window))
      return qobject_cast<Widget*>(widget);
  return nullptr;
}

class ButtonTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    QzEnsureApplication();
    sClicked.clear();
    dialog = CreateDialogIndirectParam(nullptr, &kDialog, nullptr, ButtonDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOW);
  }
  void TearDown() override
  {
    DestroyWindow(dialog);
    QzProcessPendingMessages();
  }
  HWND Item(int id) const { return GetDlgItem(dialog, id); }
  HWND dialog = nullptr;
};

// A flat icon button shows its icon in place of its text, which the program still reads.
TEST_F(ButtonTest, IconButtonShowsTheIconAndKeepsItsText)
{
  auto* push = WidgetOf<QPushButton>(Item(100));
  ASSERT_NE(push, nullptr);
  EXPECT_TRUE(push->isFlat());
  EXPECT_TRUE(push->text().isEmpty());
  HICON icon = LoadIcon(nullptr, IDI_APPLICATION);
  // BM_SETIMAGE returns the image it replaces, so the first call gives 0.
  EXPECT_EQ(SendMessage(Item(100), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)), 0);
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(Item(100), BM_GETIMAGE, IMAGE_ICON, 0)), icon);
  EXPECT_EQ(push->iconSize(), QSize(32, 32));
  EXPECT_FALSE(push->icon().isNull());
  char text[16];
  GetWindowText(Item(100), text, sizeof text);
  EXPECT_STREQ(text, "Play");
  SetWindowText(Item(100), "Pause");
  // The new text is kept for the window while the widget stays blank: "Pause" is not drawn, yet
  // its length reads 5.
  EXPECT_TRUE(push->text().isEmpty());
  EXPECT_EQ(GetWindowTextLength(Item(100)), 5);
}

// A check box with its text on the left still checks itself when clicked; plain radio buttons
// notify but leave their marks to the owner.
TEST_F(ButtonTest, LeftTextCheckBoxChecksAndPlainRadiosWaitForTheirOwner)
{
  auto* box = WidgetOf<QAbstractButton>(Item(101));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->layoutDirection(), Qt::RightToLeft);
  SendMessage(Item(101), BM_CLICK, 0, 0);
  EXPECT_EQ(IsDlgButtonChecked(dialog, 101), UINT(BST_CHECKED));

  // BS_RADIOBUTTON lacks the automatic marking of BS_AUTORADIOBUTTON, so a click only notifies.
  SendMessage(Item(103), BM_CLICK, 0, 0);
  EXPECT_EQ(IsDlgButtonChecked(dialog, 103), UINT(BST_UNCHECKED));
  CheckDlgButton(dialog, 102, BST_CHECKED);
  SendMessage(Item(103), BM_CLICK, 0, 0);
  EXPECT_EQ(IsDlgButtonChecked(dialog, 102), UINT(BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dialog, 103), UINT(BST_UNCHECKED));
  // CheckDlgButton adds no entry: the three BM_CLICK messages account for 101, 103 and 103.
  EXPECT_EQ(sClicked, (std::vector<WORD>{101, 103, 103}));
}

} // namespace
