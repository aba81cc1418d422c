/*
 * Checks when an entry field and an entry combo tell their listeners that an entry is finished: on
 * Enter and on losing the focus. The fixture puts both beside a plain edit in an active window,
 * and one recorder listens to the two. Keys go in as Qt events, and the recorder's list of senders
 * then shows who committed and how often.
 */
#include "CEntryCombo.h"
#include "CEntryField.h"

#include "CListener.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Searches the widgets for the one whose qzHwnd property holds the handle, and returns null if
// none does. The window must already be created, since a widget without the property reads as 0.
QWidget* WidgetOf(HWND window)
{
  for (QWidget* widget : QApplication::allWidgets())
    if (widget->property("qzHwnd").value<quintptr>() == quintptr(window))
      return widget;
  return nullptr;
}

// sendEvent delivers at once and does not take the event over, so both events can live on the
// stack and a test can check the result right after the call.
void Key(QWidget* widget, int key)
{
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QApplication::sendEvent(widget, &release);
}

// Records the first argument of every commit it hears.
class CCommitRecorder : public CListener {
public:
  bool ListenToMessage(long message, const void* p, const void* q) override
  {
    // The first argument is the sender's address, so the tests can compare the list with &mField
    // and &mCombo.
    if (message == CEntryField::kEntryCommitted)
      mCommits.push_back(p);
    return CListener::ListenToMessage(message, p, q);
  }
  std::vector<const void*> mCommits;
};

// A top-level window holding an entry field, an editable entry combo and a plain edit.
class CEntryFieldTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    QzEnsureApplication();
    ASSERT_TRUE(mWindow.CreateEx(0, nullptr, "entries", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                 nullptr));
    ASSERT_TRUE(mField.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(5, 5, 150, 25), &mWindow, 100));
    ASSERT_TRUE(mCombo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | WS_TABSTOP, CRect(5, 30, 150, 120), &mWindow,
                              101));
    ASSERT_TRUE(mOther.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(5, 130, 150, 150), &mWindow, 102));
    QWidget* top = WidgetOf(mWindow.m_hWnd);
    ASSERT_NE(top, nullptr);
    top->activateWindow();
    // Focus moves between the controls only take effect as they would for a user when their window
    // is the active one.
    QApplication::setActiveWindow(top);
    // The recorder is added last, so nothing sent while the controls are created gets into its
    // list.
    mField.AddListener(&mRecorder);
    mCombo.AddListener(&mRecorder);
  }
  void TearDown() override
  {
    // The window goes while the fields and the recorder still exist, so a commit sent on the way
    // out finds a living listener.
    mWindow.DestroyWindow();
    QzProcessPendingMessages();
  }

  CWnd mWindow;
  CEntryField mField;
  CEntryCombo mCombo;
  CEdit mOther;
  CCommitRecorder mRecorder;
};

TEST_F(CEntryFieldTest, ABorderBecomesAClientEdge)
{
  EXPECT_FALSE(mField.GetStyle() & WS_BORDER);
  EXPECT_TRUE(mField.GetExStyle() & WS_EX_CLIENTEDGE);
}

TEST_F(CEntryFieldTest, TabbingOutCommitsOnce)
{
  mField.SetFocus();
  mField.SetWindowText("2.5");
  // Setting the text from code is not a commit.
  EXPECT_TRUE(mRecorder.mCommits.empty());
  Key(WidgetOf(mField.m_hWnd), Qt::Key_Tab);
  EXPECT_NE(CWnd::GetFocus(), &mField);
  EXPECT_EQ(mRecorder.mCommits, std::vector<const void*>({&mField}));
}

TEST_F(CEntryFieldTest, EnterCommitsAndSelectsTheWholeText)
{
  mField.SetFocus();
  mField.SetWindowText("12.5");
  // An empty selection after the first character, so the full selection found below must come from
  // Enter.
  mField.SetSel(1, 1);
  Key(WidgetOf(mField.m_hWnd), Qt::Key_Return);
  EXPECT_EQ(mRecorder.mCommits, std::vector<const void*>({&mField}));
  EXPECT_EQ(CWnd::GetFocus(), &mField);
  int start = -1, end = -1;
  mField.GetSel(start, end);
  EXPECT_EQ(start, 0);
  // "12.5" has four characters, so 0 to 4 is the whole text.
  EXPECT_EQ(end, 4);
  Key(WidgetOf(mField.m_hWnd), Qt::Key_Tab);
  // Leaving commits again although the text has not changed since Enter.
  EXPECT_EQ(mRecorder.mCommits, std::vector<const void*>({&mField, &mField}));
}

TEST_F(CEntryFieldTest, AComboCommitsOnEnterInItsEditAndOnLeaving)
{
  mCombo.SetFocus();
  // The field had the focus when the window opened and commits on losing it.
  mRecorder.mCommits.clear();
  auto* combo = qobject_cast<QComboBox*>(WidgetOf(mCombo.m_hWnd));
  ASSERT_NE(combo, nullptr);
  ASSERT_NE(combo->lineEdit(), nullptr);
  // The key goes to the line edit inside the combo box, which is where a user's typing arrives.
  Key(combo->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(mRecorder.mCommits, std::vector<const void*>({&mCombo}));
  EXPECT_EQ(CWnd::GetFocus(), &mCombo);
  // Moving the focus from code counts as leaving, just as Tab does.
  mOther.SetFocus();
  EXPECT_EQ(mRecorder.mCommits, std::vector<const void*>({&mCombo, &mCombo}));
}

} // namespace
