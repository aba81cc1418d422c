/*
 * Runs whole drags between two list views inside CPersistObjectDropTarget::DragObject and checks
 * what the target view is told. DragObject holds the test until the drag ends, so each test first
 * queues its mouse and key events with a zero timer, which fires in the drag's own event loop.
 * CRecordingTarget notes what it is called with, and CNamesView answers kObjectAtPoint with the
 * object at a point. The dragged object travels as a block of bytes that ObjectOfBlock turns back
 * into a pointer while the drag lasts.
 */
#include "CObjectListControl.h"
#include "CPersistObjectDropTarget.h"
#include "ViewTestSupport.h"

#include <QKeyEvent>
#include <QTimer>
#include <QTreeWidget>
#include <cstring>
#include <gtest/gtest.h>

#include <vector>

namespace {

// A list of names that tells a drop target which object lies at a point.
class CNamesView : public CObjectListControl {
public:
  void CreateListHeaders() override { InsertColumn(0, "Name", LVCFMT_LEFT, 150); }
  CString GetObjectText(CPersistObject* object, int, bool) override { return NameOf(object).c_str(); }
  // Answers through the query that lParam points to, not by the return value. Where no row is hit,
  // the query's object stays as the sender set it.
  LRESULT OnObjectAtPoint(WPARAM, LPARAM lParam)
  {
    auto* query = reinterpret_cast<SObjectAtPoint*>(lParam);
    CObjectDisplay* display = FindDisplayFromHandle(HitTest(CPoint(query->x, query->y)));
    if (display)
      query->object = display->GetObjectA();
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNamesView, CObjectListControl)
ON_MESSAGE(CPersistObjectDropTarget::kObjectAtPoint, OnObjectAtPoint)
END_MESSAGE_MAP()

struct Over {
  std::string atPoint;
  std::string dragged;
  DROPEFFECT effect;
};

class CRecordingTarget : public CPersistObjectDropTarget {
public:
  DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override
  {
    // This copy is freed below. Its bytes go to mLastBlock first, so that a test can still look at
    // them after the drag.
    HGLOBAL copy = data->GetGlobalData(CLIPFORMAT(sPersistObjectFormat));
    std::string dragged = NameOf(ObjectOfBlock(copy));
    mLastBlock.assign(static_cast<char*>(GlobalLock(copy)), static_cast<char*>(GlobalLock(copy)) + GlobalSize(copy));
    GlobalFree(copy);
    DROPEFFECT effect = CPersistObjectDropTarget::OnDragOver(window, data, keyState, point);
    mOvers.push_back(Over{NameOf(ObjectAt(window, point)), dragged, effect});
    return effect;
  }
  BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, CPoint point) override
  {
    mDrops.push_back(NameOf(ObjectAt(window, point)));
    return CPersistObjectDropTarget::OnDrop(window, data, effect, point);
  }
  void OnDragLeave(CWnd*) override { mLeaves++; }
  std::vector<Over> mOvers;
  std::vector<std::string> mDrops;
  std::vector<char> mLastBlock;
  int mLeaves = 0;
};

// Returns GMEM_FIXED memory, which the caller frees with GlobalFree.
HGLOBAL BlockOf(const std::vector<char>& bytes)
{
  HGLOBAL block = GlobalAlloc(GMEM_FIXED, bytes.size());
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  return block;
}

class CPersistObjectDropTargetTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    for (const char* name : {"ant", "bee"})
      mFrom.Add(new CNamedItem(name));
    for (const char* name : {"cat", "dog", "eel"})
      mTo.Add(new CNamedItem(name));
    ASSERT_TRUE(mSource.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 200), &mFrame, 1));
    ASSERT_TRUE(mTarget.Create(WS_VISIBLE | LVS_REPORT, CRect(300, 0, 500, 200), &mFrame, 2));
    mSource.SetObject(&mFrom);
    mTarget.SetObject(&mTo);
    // The source view is not registered, so moves over it reach no drop target.
    ASSERT_TRUE(mDropTarget.Register(&mTarget));
  }

  // Item views take their mouse input on the viewport, and visualItemRect counts in its
  // coordinates as well.
  static QWidget* Viewport(CWnd& view) { return qobject_cast<QTreeWidget*>(WidgetOf(view))->viewport(); }
  static QPoint Row(CWnd& view, int row)
  {
    auto* tree = qobject_cast<QTreeWidget*>(WidgetOf(view));
    return tree->visualItemRect(tree->topLevelItem(row)).center();
  }

  CTestFrame mFrame;
  CPersistList mFrom{true};
  CPersistList mTo{true};
  CNamesView mSource;
  CNamesView mTarget;
  // Declared last and so destroyed first, while the view it is registered for still exists.
  CRecordingTarget mDropTarget;
};

TEST_F(CPersistObjectDropTargetTest, TheFormatIsRegisteredOnceByName)
{
  EXPECT_TRUE(CPersistObjectDropTarget::sInitialized);
  // Formats registered by name have ids from 0xC000 up, and the same name gives the same id again.
  EXPECT_GE(CPersistObjectDropTarget::sPersistObjectFormat, 0xC000u);
  EXPECT_EQ(RegisterClipboardFormat("Persist Object"), CPersistObjectDropTarget::sPersistObjectFormat);
}

TEST_F(CPersistObjectDropTargetTest, AnObjectDraggedToAnotherViewIsNamedThereAndTheDropChangesNothing)
{
  // Queued before DragObject, which does not return until the release below has been handled. The
  // lambda can capture locals by reference because it runs inside that call.
  QTimer::singleShot(0, [&] {
    SendMouse(Viewport(mSource), QEvent::MouseMove, Row(mSource, 1), Qt::LeftButton);
    // The first move over the target enters it and is not among the recorded ones, so four moves
    // give three entries.
    SendMouse(Viewport(mTarget), QEvent::MouseMove, Row(mTarget, 0), Qt::LeftButton);
    SendMouse(Viewport(mTarget), QEvent::MouseMove, Row(mTarget, 2), Qt::LeftButton);
    // Below the rows the view names no object.
    SendMouse(Viewport(mTarget), QEvent::MouseMove, QPoint(20, 150), Qt::LeftButton);
    SendMouse(Viewport(mTarget), QEvent::MouseMove, Row(mTarget, 1), Qt::LeftButton);
    SendMouse(Viewport(mTarget), QEvent::MouseButtonRelease, Row(mTarget, 1), Qt::NoButton);
  });
  // The drop itself is refused, although the moves showed the move effect; a source that goes by
  // this result removes nothing.
  EXPECT_EQ(CPersistObjectDropTarget::DragObject(mFrom.GetAt(1)), DWORD(DROPEFFECT_NONE));

  // Entering the view refuses; every move over it shows the move effect.
  ASSERT_EQ(mDropTarget.mOvers.size(), 3u);
  std::vector<std::string> named = {"eel", "null", "dog"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(mDropTarget.mOvers[i].atPoint, named[i]);
    EXPECT_EQ(mDropTarget.mOvers[i].dragged, "bee");
    EXPECT_EQ(mDropTarget.mOvers[i].effect, DWORD(DROPEFFECT_MOVE));
  }
  EXPECT_EQ(mDropTarget.mDrops, std::vector<std::string>{"dog"});
  ASSERT_EQ(mFrom.GetItemCount(), 2);
  ASSERT_EQ(mTo.GetItemCount(), 3);
  EXPECT_EQ(NameOf(mFrom.GetAt(1)), "bee");
  EXPECT_EQ(NameOf(mTo.GetAt(1)), "dog");
  EXPECT_EQ(mTarget.GetItemCount(), 3);
}

TEST_F(CPersistObjectDropTargetTest, EscapeCancelsTheDragAndTheTargetIsLeft)
{
  QTimer::singleShot(0, [&] {
    SendMouse(Viewport(mTarget), QEvent::MouseMove, Row(mTarget, 0), Qt::LeftButton);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent returns after the event is handled, so a key event on the stack will do.
    QApplication::sendEvent(Viewport(mTarget), &escape);
  });
  EXPECT_EQ(CPersistObjectDropTarget::DragObject(mFrom.GetAt(0)), DWORD(DROPEFFECT_NONE));
  EXPECT_EQ(mDropTarget.mLeaves, 1);
  EXPECT_TRUE(mDropTarget.mDrops.empty());
}

TEST_F(CPersistObjectDropTargetTest, ABlockNamesAnObjectOnlyWhileItsDragLasts)
{
  QTimer::singleShot(0, [&] {
    SendMouse(Viewport(mTarget), QEvent::MouseMove, Row(mTarget, 0), Qt::LeftButton);
    SendMouse(Viewport(mTarget), QEvent::MouseMove, Row(mTarget, 1), Qt::LeftButton);
    SendMouse(Viewport(mTarget), QEvent::MouseButtonRelease, Row(mTarget, 1), Qt::NoButton);
  });
  CPersistObjectDropTarget::DragObject(mFrom.GetAt(0));
  ASSERT_EQ(mDropTarget.mOvers.size(), 1u);
  EXPECT_EQ(mDropTarget.mOvers[0].dragged, "ant");
  // The block holds no address: a whole id of its own size.
  ASSERT_EQ(mDropTarget.mLastBlock.size(), 8u);

  // The same bytes after the drag, a forged id or a cut block name nothing.
  std::vector<std::vector<char>> blocks = {mDropTarget.mLastBlock, std::vector<char>(8, 1), std::vector<char>(4, 0)};
  // Each is refused for its own reason: an id whose drag is over, one that was made up, and four
  // bytes where an id takes eight.
  for (const auto& bytes : blocks) {
    HGLOBAL block = BlockOf(bytes);
    EXPECT_EQ(CPersistObjectDropTarget::ObjectOfBlock(block), nullptr);
    GlobalFree(block);
  }
  EXPECT_EQ(CPersistObjectDropTarget::ObjectOfBlock(nullptr), nullptr);
}

} // namespace
