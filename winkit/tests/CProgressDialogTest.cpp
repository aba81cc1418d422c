/*
 * Drives a progress dialog with stub actions whose text, fraction and child the tests change
 * directly. The fixture attaches a listener and an action and starts the dialog; after that a
 * refresh comes from the dialog's timer while messages are pumped, or from a direct UpdateProgress
 * call. The tests then read the texts, bar positions and visibility back from the child controls.
 * Cancelling reaches the test as a broadcast that the listener counts.
 */
#include "CProgressDialog.h"
#include "TestApplication.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class Action : public CProgressAction {
public:
  char* GetText() override { return text; }
  double GetProgress() override { return progress; }
  CProgressAction* GetChildAction() override { return child; }
  // GetText hands out this buffer itself, so a test changes the text by writing into it, within 32
  // bytes including the terminator.
  char text[32] = "Writing Slides...";
  double progress = 0;
  CProgressAction* child = nullptr;
};

class CancelCounter : public CListener {
public:
  bool ListenToMessage(long message, const void* p, const void* q) override
  {
    if (message == CProgressDialog::kProgressCancelled) {
      cancels++;
      sender = p;
      return true;
    }
    return CListener::ListenToMessage(message, p, q);
  }
  int cancels = 0;
  const void* sender = nullptr;
};

class CProgressDialogTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The listener and the action are in place before Start, so the running dialog has both from
    // its first poll. The ASSERT below keeps a test body from running without a window.
    dialog.AddListener(&counter);
    dialog.SetAction(&action);
    dialog.Start();
    ASSERT_NE(dialog.m_hWnd, nullptr);
  }
  void TearDown() override
  {
    dialog.End();
    // Pumps what End left in the queue, so that no message reaches the next test.
    QzProcessPendingMessages();
  }
  int Bar(int id) { return int(dialog.SendDlgItemMessage(id, PBM_GETPOS)); }
  CString Text(int id)
  {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text;
  }
  // Reads the control's own style bit; IsWindowVisible would depend on the parent windows too.
  bool Visible(int id) { return dialog.GetDlgItem(id)->GetStyle() & WS_VISIBLE; }

  CProgressDialog dialog{TestApplication::MainFrame()};
  Action action;
  Action child;
  CancelCounter counter;
};

TEST_F(CProgressDialogTest, TemplateAndFirstState)
{
  CString caption;
  dialog.GetWindowText(caption);
  EXPECT_EQ(caption, "Progress");
  CRect client;
  dialog.GetClientRect(&client);
  // Dialog units are quarters of the font's base width and eighths of its height, here 6 and 13
  // pixels. 249 * 6 / 4 is 373.5, which MulDiv rounds to 374, and 135 * 13 / 8 is 219.375, which
  // gives 219.
  EXPECT_EQ(client.Width(), MulDiv(249, 6, 4));
  EXPECT_EQ(client.Height(), MulDiv(135, 13, 8));
  EXPECT_EQ(Text(CProgressDialog::kProgressText), "");
  EXPECT_FALSE(Visible(CProgressDialog::kDetailText));
  EXPECT_FALSE(Visible(CProgressDialog::kDetailBar));
  EXPECT_TRUE(dialog.IsWindowVisible());
}

TEST_F(CProgressDialogTest, PollsEveryHundredMilliseconds)
{
  // Nothing here calls UpdateProgress, so only the dialog's own polling can move the bar to 50.
  action.progress = 0.5;
  EXPECT_TRUE(TestApplication::RunUntil([&] { return Bar(CProgressDialog::kProgressBar) == 50; }));
  EXPECT_EQ(Text(CProgressDialog::kProgressText), "Writing Slides...");
}

struct Rounding {
  double fraction;
  int position;
};

// Lets GoogleTest name a failing case by its fraction instead of dumping the bytes of the struct.
void PrintTo(const Rounding& test, std::ostream* out)
{
  *out << test.fraction;
}

class BarRounding : public CProgressDialogTest, public ::testing::WithParamInterface<Rounding> {};

// Traced: 0.996 gives 99.6 + 0.5 = 100.1, so 100; 0.004 gives 0.9, so 0; 0.005 gives 1.0, so 1;
// 0.5 gives 50.5, so 50.
TEST_P(BarRounding, FractionTimesHundredPlusHalfTruncated)
{
  action.progress = GetParam().fraction;
  dialog.UpdateProgress();
  EXPECT_EQ(Bar(CProgressDialog::kProgressBar), GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(Cases, BarRounding,
                         ::testing::Values(Rounding{0.996, 100}, Rounding{0.004, 0}, Rounding{0.005, 1},
                                           Rounding{0.5, 50}));

TEST_F(CProgressDialogTest, DetailLineFollowsTheChildAction)
{
  std::strcpy(child.text, "slide 3");
  child.progress = 0.25;
  action.child = &child;
  dialog.UpdateProgress();
  EXPECT_TRUE(Visible(CProgressDialog::kDetailText));
  EXPECT_TRUE(Visible(CProgressDialog::kDetailBar));
  EXPECT_EQ(Text(CProgressDialog::kDetailText), "slide 3");
  EXPECT_EQ(Bar(CProgressDialog::kDetailBar), 25);
  // Without a child the line must be hidden and also emptied, or the next child would first appear
  // with old text and an old position.
  action.child = nullptr;
  dialog.UpdateProgress();
  EXPECT_FALSE(Visible(CProgressDialog::kDetailText));
  EXPECT_FALSE(Visible(CProgressDialog::kDetailBar));
  EXPECT_EQ(Text(CProgressDialog::kDetailText), "");
  EXPECT_EQ(Bar(CProgressDialog::kDetailBar), 0);
}

TEST_F(CProgressDialogTest, CancelBroadcastsOnceAndStopsPolling)
{
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_EQ(counter.cancels, 1);
  EXPECT_EQ(counter.sender, static_cast<const void*>(&dialog));
  EXPECT_EQ(CTimer::sTimerList.GetItemCount(), 0);
  // Cancel only tells the listeners; the window stays until the owner calls End.
  EXPECT_TRUE(dialog.IsWindowVisible());
  action.progress = 0.7;
  // The condition is never true, so this pumps messages for the full 250 ms, long enough for two
  // polls if the timer were still alive.
  TestApplication::RunUntil([] { return false; }, 250);
  EXPECT_EQ(Bar(CProgressDialog::kProgressBar), 0);
  // Closing the box is Cancel too.
  dialog.SendMessage(WM_CLOSE);
  EXPECT_EQ(counter.cancels, 2);
}

TEST_F(CProgressDialogTest, EndDestroysAndStartMakesANewWindow)
{
  dialog.End();
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  EXPECT_EQ(CTimer::sTimerList.GetItemCount(), 0);
  dialog.Start();
  ASSERT_NE(dialog.m_hWnd, nullptr);
  action.progress = 1.0;
  dialog.UpdateProgress();
  EXPECT_EQ(Bar(CProgressDialog::kProgressBar), 100);
}

TEST(CProgressDialog, EndWithoutStartOnlyStopsTheTimer)
{
  // With no parent, no action and no Start, both calls below must cope with a dialog that has no
  // window.
  CProgressDialog dialog(nullptr);
  dialog.End();
  dialog.UpdateProgress();
  EXPECT_EQ(dialog.m_hWnd, nullptr);
}

}  // namespace
