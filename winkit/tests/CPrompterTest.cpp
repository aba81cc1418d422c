/*
 * Runs modal prompt boxes for text, an IP address, a repeated yes/no question and a list choice.
 * Prompt does not return while its box is open, so each test first hands WhenBoxOpens a function
 * that inspects the box and clicks a button, and only then calls Prompt. A box opened without such
 * a function would wait forever. After Prompt returns, the test checks its result and what became
 * of the caller's string.
 */
#include "CIpPrompter.h"
#include "CPrompter.h"
#include "CRepeatPrompter.h"
#include "CSelector.h"

#include "ModalBox.h"

#include <QListWidget>
#include <gtest/gtest.h>

#include <string>

namespace {

class CPrompterTest : public ::testing::Test {
protected:
  void SetUp() override { QzEnsureApplication(); }
  void TearDown() override { QzProcessPendingMessages(); }
};

TEST_F(CPrompterTest, TheTextBoxReturnsTheEditedTextOnlyOnOk)
{
  CString response = "first";
  WhenBoxOpens([](HWND box) {
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(GetDlgItem(box, 1000)), "Name of the show:");
    EXPECT_EQ(TextOf(GetDlgItem(box, 1001)), "first");
    // The edit has the box's focus, which the user meets once the box is active.
    QWidget* edit = WidgetOfWindow(GetDlgItem(box, 1001));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->window()->focusWidget(), edit);
    SetWindowText(GetDlgItem(box, 1001), "second");
    Click(box, IDOK);
  });
  EXPECT_TRUE(CPrompter::Prompt("Name of the show:", response));
  EXPECT_EQ(response, "second");

  WhenBoxOpens([](HWND box) {
    // The edit is changed before Cancel so that the check below proves the typed text is dropped:
    // the response stays "second".
    SetWindowText(GetDlgItem(box, 1001), "third");
    Click(box, IDCANCEL);
  });
  EXPECT_FALSE(CPrompter::Prompt("Name of the show:", response));
  EXPECT_EQ(response, "second");
}

TEST_F(CPrompterTest, TheAddressBoxOpensOnTheAddressAndReturnsItDotted)
{
  CString address = "10.0.0.1";
  WhenBoxOpens([](HWND box) {
    ASSERT_NE(box, nullptr);
    DWORD value = 0;
    SendMessage(GetDlgItem(box, 1012), IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&value));
    EXPECT_EQ(value, 0x0A000001u);
    Click(box, IDOK);
  });
  EXPECT_TRUE(CIpPrompter::Prompt("Server:", address));
  EXPECT_EQ(address, "10.0.0.1");

  WhenBoxOpens([](HWND box) {
    SendMessage(GetDlgItem(box, 1012), IPM_SETADDRESS, 0, MAKEIPADDRESS(192, 168, 1, 20));
    Click(box, IDOK);
  });
  EXPECT_TRUE(CIpPrompter::Prompt("Server:", address));
  EXPECT_EQ(address, "192.168.1.20");

  WhenBoxOpens([](HWND box) { Click(box, IDCANCEL); });
  EXPECT_FALSE(CIpPrompter::Prompt("Server:", address));
  EXPECT_EQ(address, "192.168.1.20");
}

TEST_F(CPrompterTest, ApplyToAllAnswersEveryLaterQuestionUntilReset)
{
  CRepeatPrompter prompter;
  WhenBoxOpens([](HWND box) {
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(GetDlgItem(box, 1000)), "a.avi already exists. Overwrite?");
    // The tick has to come before No, because No closes the box and settles the answer that is
    // remembered.
    Click(box, 1022);
    Click(box, IDNO);
  });
  EXPECT_FALSE(prompter.Prompt("a.avi already exists. Overwrite?"));
  // A box now would never close: the answer comes back at once, without one.
  EXPECT_FALSE(prompter.Prompt("b.avi already exists. Overwrite?"));

  // Reset forgets the remembered No, so the next question opens a box again, and its tick starts
  // cleared.
  prompter.Reset();
  WhenBoxOpens([](HWND box) {
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(IsDlgButtonChecked(box, 1022), UINT(BST_UNCHECKED));
    Click(box, IDYES);
  });
  EXPECT_TRUE(prompter.Prompt("c.avi already exists. Overwrite?"));
  // Escape is No, and a tick made before it does not count.
  WhenBoxOpens([](HWND box) {
    Click(box, 1022);
    SendMessage(box, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_FALSE(prompter.Prompt("d.avi already exists. Overwrite?"));
  // Had Escape stored its tick, this question would come back false without a box. Yes must be
  // clicked here to get true.
  WhenBoxOpens([](HWND box) {
    ASSERT_NE(box, nullptr);
    Click(box, IDYES);
  });
  EXPECT_TRUE(prompter.Prompt("e.avi already exists. Overwrite?"));
}

// Returns the selected row's text, or an empty string when nothing is selected. LB_GETTEXT does
// not know the buffer's size, so the items must stay below 64 characters.
CString SelectedText(HWND box)
{
  HWND list = GetDlgItem(box, 1002);
  LRESULT index = SendMessage(list, LB_GETCURSEL, 0, 0);
  char text[64] = {0};
  if (index != LB_ERR)
    SendMessage(list, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text));
  return CString(text);
}

TEST_F(CPrompterTest, TheSelectorOpensOnTheChosenItemAndTakesADoubleClick)
{
  CSelector selector;
  selector.SetPromptText("Pick a letter:");
  selector.AddSelection("A", false);
  selector.AddSelection("B", false);
  selector.AddSelection("C", true);
  WhenBoxOpens([](HWND box) {
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(box), "Select");
    EXPECT_EQ(SelectedText(box), "C");
    HWND list = GetDlgItem(box, 1002);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 3);
    // Moves the choice from "C" to row 1, "B", so the response cannot be just the item the box
    // opened on.
    SendMessage(list, LB_SETCURSEL, 1, 0);
    auto* widget = qobject_cast<QListWidget*>(WidgetOfWindow(list));
    ASSERT_NE(widget, nullptr);
    // Emitting the signal stands in for a real double click; it has to close the box as OK does,
    // since no button is clicked.
    emit widget->itemDoubleClicked(widget->item(1));
  });
  EXPECT_TRUE(selector.Prompt());
  EXPECT_EQ(selector.GetResponseText(), "B");
}

TEST_F(CPrompterTest, TheSelectorPrefersTheExactChoiceAndNeedsOne)
{
  CSelector selector;
  selector.SetTitle("Items");
  // "Item 10" comes first and begins with "Item 1", so a search by prefix would open on the wrong
  // row.
  for (const char* item : {"Item 10", "Item 1", "Item 2"})
    selector.AddSelection(item, std::string(item) == "Item 1");
  WhenBoxOpens([](HWND box) {
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(box), "Items");
    EXPECT_EQ(SelectedText(box), "Item 1");
    // An index of -1 clears the selection of a single-choice list box.
    SendMessage(GetDlgItem(box, 1002), LB_SETCURSEL, WPARAM(-1), 0);
    Click(box, IDOK);
    EXPECT_TRUE(IsWindow(box)) << "OK without a choice keeps the box open";
    // OK was refused, so Cancel is what ends the modal loop and makes Prompt return false.
    Click(box, IDCANCEL);
  });
  EXPECT_FALSE(selector.Prompt());
}

} // namespace
