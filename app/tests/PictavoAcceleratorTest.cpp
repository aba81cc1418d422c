#include "CFilePathPanel.h"
#include "CPictavoApp.h"
#include "CPictavoFrame.h"
#include "ControlParent.h"
#include "KeyInput.h"
#include "resource.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <vector>

namespace {

// The program's frame, taking Undo when asked to, and noting every command that its
// routing is asked to carry out.
class CUndoingFrame : public CPictavoFrame {
public:
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
  {
    // With handler information the update only asks whether a handler exists.
    if (nCode == int(CN_COMMAND) && !pHandlerInfo)
      commands.push_back(nID);
    if (nID == ID_EDIT_UNDO && takesUndo && nCode == int(CN_UPDATE_COMMAND_UI)) {
      static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
      return TRUE;
    }
    if (nID == ID_EDIT_UNDO && takesUndo && nCode == int(CN_COMMAND))
      return TRUE;
    return CPictavoFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }

  bool takesUndo = false;
  std::vector<UINT> commands;
};

class PictavoAcceleratorTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    QzEnsureApplication();
    frame = new CUndoingFrame;
    // The main window, as at start-up: the panels inside it are made under it.
    app.m_pMainWnd = frame;
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, 0xCF8000));
    frame->ShowWindow(SW_SHOW);
  }
  void TearDown() override
  {
    // Gone as a main window, it would post the quit that ends the later tests' modal loops.
    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
    QzProcessPendingMessages();
  }

  // The application object's loop hands the keys to the frame.
  CPictavoApp app;
  CUndoingFrame* frame = nullptr;
};

TEST_F(PictavoAcceleratorTest, KeysInTheFramesChildrenReachItsCommandRouting)
{
  const struct {
    int key;
    Qt::KeyboardModifiers modifiers;
    bool takesUndo;
    std::vector<UINT> commands;
  } cases[] = {
      {Qt::Key_Z, Qt::ControlModifier, true, {ID_EDIT_UNDO}},
      {Qt::Key_Backspace, Qt::AltModifier, true, {ID_EDIT_UNDO}},
      // Nobody handles the Edit commands, so they stay disabled and are not carried out.
      {Qt::Key_Z, Qt::ControlModifier, false, {}},
      {Qt::Key_C, Qt::ControlModifier, true, {}},
      {Qt::Key_Insert, Qt::ShiftModifier, true, {}},
      // The pane commands are on no menu: they go whether or not anybody takes them.
      {Qt::Key_F6, Qt::NoModifier, false, {ID_NEXT_PANE}},
      {Qt::Key_F6, Qt::ShiftModifier, false, {ID_PREV_PANE}},
  };
  // The pane, a bar of the frame's own, and the tool bar in the rebar's band.
  const HWND targets[] = {frame->GetDlgItem(AFX_IDW_PANE_FIRST)->m_hWnd, frame->m_wndStatusBar.m_hWnd,
                          frame->m_wndToolBar.m_hWnd};
  for (HWND target : targets) {
    QWidget* widget = WidgetOfWindow<QWidget>(target);
    ASSERT_NE(widget, nullptr);
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "key " << std::hex << c.key << " modifiers " << c.modifiers.toInt());
      frame->takesUndo = c.takesUndo;
      frame->commands.clear();
      PressKey(widget, c.key, c.modifiers);
      EXPECT_EQ(frame->commands, c.commands);
    }
  }
}

// The first window below `parent`, depth first, with that control id.
HWND Descendant(HWND parent, int id)
{
  for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (::GetDlgCtrlID(child) == id)
      return child;
    if (HWND found = Descendant(child, id))
      return found;
  }
  return nullptr;
}

TEST_F(PictavoAcceleratorTest, ATextFieldKeepsTheClipboardKeysOfCommandsNobodyHandles)
{
  QLineEdit* field = WidgetOfWindow<QLineEdit>(Descendant(frame->m_hWnd, CFilePathPanel::kPathField));
  ASSERT_NE(field, nullptr);
  QGuiApplication::clipboard()->setText("/tmp/track.wav");
  field->setFocus();
  PressKey(field, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(field->text().toStdString(), "/tmp/track.wav");
  PressKey(field, Qt::Key_A, Qt::ControlModifier);
  PressKey(field, Qt::Key_X, Qt::ControlModifier);
  EXPECT_TRUE(field->text().isEmpty());
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "/tmp/track.wav");
  EXPECT_TRUE(frame->commands.empty());

  // Once the frame takes Undo, the field no longer sees its key.
  frame->takesUndo = true;
  PressKey(field, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(field->text().isEmpty());
  EXPECT_EQ(frame->commands, std::vector<UINT>{ID_EDIT_UNDO});
}

}  // namespace
