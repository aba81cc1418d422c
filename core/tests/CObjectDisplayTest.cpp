/*
 * Attaches a view to a list of named items and checks how the view's child displays follow the
 * list. Adding to or removing from the list reaches the view as a notification, upon which it
 * creates or disposes of a row. The view, the rows and a selection listener write to one shared
 * log, so the tests can compare the exact order of creation, disposal, selection change and
 * deletion. The fixture clears that log before each test.
 */
#include "CTopObjectDisplay.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

std::vector<std::string> sLog;

class CNamedItem : public CPersistObject {
public:
  explicit CNamedItem(std::string name) : mName(std::move(name)) {}
  std::string mName;
};

std::string NameOf(CPersistObject* object)
{
  return object ? static_cast<CNamedItem*>(object)->mName : "null";
}

class CRowDisplay : public CObjectDisplay {
public:
  explicit CRowDisplay(CObjectDisplay* parent) : CObjectDisplay(parent) {}
  ~CRowDisplay() override { sLog.push_back("delete " + mName); }
  // The name is kept when the object is set to null, so that the destructor can still log which
  // row it was.
  bool SetObject(CPersistObject* object) override
  {
    if (object)
      mName = NameOf(object);
    return CObjectDisplay::SetObject(object);
  }
  std::string mName;
};

// Logs the selection broadcasts of a view.
class CSelectionLog : public CListener {
public:
  explicit CSelectionLog(CTopObjectDisplay* view) : mView(view) { view->AddListener(this); }
  // The selection is read from the view during the broadcast, so the log shows what a listener
  // would find at that moment. Other messages go on to the base class.
  bool ListenToMessage(long message, const void* p, const void* q) override
  {
    if (message != CTopObjectDisplay::kSelectionChanged)
      return CListener::ListenToMessage(message, p, q);
    EXPECT_EQ(p, mView);
    CObjectDisplay* selection = mView->GetSelection();
    sLog.push_back("selection " + (selection ? NameOf(selection->GetObjectA()) : std::string("null")));
    return true;
  }
  CTopObjectDisplay* mView;
};

// A view: rows are kept in a vector, and a selection walks every row, as a list view's
// row states do.
class CTestView : public CTopObjectDisplay {
public:
  // Detaching has to happen in this body: the row overrides of this class still receive virtual
  // calls here and mRows still exists. In a base destructor neither would be true.
  ~CTestView() override { CObjectDisplay::SetObject(nullptr); }

  using CTopObjectDisplay::Select;
  // The index must lie between 0 and the current row count, since it is used directly as an insert
  // position.
  long CreateChildDisplayHandle(CObjectDisplay* child, CPersistObject* object, int index) override
  {
    sLog.push_back("create " + NameOf(object) + " at " + std::to_string(index));
    mRows.insert(mRows.begin() + index, child);
    return mNextHandle++;
  }
  void DisposeChildDisplayHandle(CObjectDisplay* child) override
  {
    sLog.push_back("dispose " + NameOf(child->GetObjectA()));
    std::erase(mRows, child);
  }
  // A row's handle is its current position, so it shifts when rows before it come or go; -1 means
  // the row is not there.
  long GetChildDisplayHandle(CObjectDisplay* child) override
  {
    for (size_t i = 0; i < mRows.size(); ++i)
      if (mRows[i] == child)
        return long(i);
    return -1;
  }
  void DisplayChanged(CObjectDisplay*) override { ++mChanges; }
  CObjectDisplay* CreateChildDisplay(CPersistObject* object) override { return object ? new CRowDisplay(this) : nullptr; }
  void Select(CObjectDisplay* display) override
  {
    // The base class changes the selection first, then every child's name is read. A deleted row
    // that was still among the children would be touched here.
    CTopObjectDisplay::Select(display);
    for (int i = 0; i < GetChildDisplayCount(); ++i)
      static_cast<CRowDisplay*>(GetChildDisplay(i))->mName.size();
  }

  std::vector<std::string> RowNames() const
  {
    std::vector<std::string> names;
    for (CObjectDisplay* row : mRows)
      names.push_back(NameOf(row->GetObjectA()));
    return names;
  }
  void SelectNewChildren() { mSelectNewChildren = true; }

  std::vector<CObjectDisplay*> mRows;
  long mNextHandle = 100;
  int mChanges = 0;
  // The listener is built after the base class, which it needs for AddListener.
  CSelectionLog mSelectionLog{this};
};

class CObjectDisplayTest : public ::testing::Test {
protected:
  CObjectDisplayTest() : mList(true)
  {
    sLog.clear();
    for (const char* name : {"a", "b", "c"})
      mList.Add(new CNamedItem(name));
  }
  // Finds a row by its item's name among the children, or returns null when no child shows that
  // item.
  CObjectDisplay* RowOf(const char* name) const
  {
    for (int i = 0; i < mView.GetChildDisplayCount(); ++i)
      if (NameOf(mView.GetChildDisplay(i)->GetObjectA()) == name)
        return mView.GetChildDisplay(i);
    return nullptr;
  }

  // The list is declared before the view and so is destroyed after it, which lets the view detach
  // from a living list.
  CPersistList mList;
  CTestView mView;
};

TEST_F(CObjectDisplayTest, AttachingAListAppendsOneRowPerItem)
{
  ASSERT_TRUE(mView.SetObject(&mList));
  EXPECT_EQ(sLog, (std::vector<std::string>{"create a at 0", "create b at 1", "create c at 2"}));
  EXPECT_EQ(mView.mChanges, 3);
  EXPECT_EQ(mView.GetChildDisplayCount(), 3);
  EXPECT_EQ(mView.GetSelection(), nullptr);
  // Creation returned handles from 100 up, yet 1 finds "b": the lookup goes by the position that
  // GetChildDisplayHandle reports.
  EXPECT_EQ(mView.FindDisplayFromHandle(1), RowOf("b"));
  EXPECT_EQ(mView.FindDisplayFromHandle(7), nullptr);
  EXPECT_EQ(RowOf("c")->GetTopDisplay(), &mView);
  EXPECT_FALSE(mView.SetObject(&mList));
}

TEST_F(CObjectDisplayTest, AddAtZeroComesFirst)
{
  mView.SetObject(&mList);
  sLog.clear();
  mList.AddAt(new CNamedItem("new"), 0);
  EXPECT_EQ(sLog, (std::vector<std::string>{"create new at 0"}));
  EXPECT_EQ(mView.RowNames(), (std::vector<std::string>{"new", "a", "b", "c"}));
  EXPECT_EQ(NameOf(mView.GetChildDisplay(0)->GetObjectA()), "new");
  mList.Add(new CNamedItem("last"));
  EXPECT_EQ(mView.RowNames().back(), "last");
  EXPECT_EQ(mView.GetChildDisplayCount(), 5);
}

TEST_F(CObjectDisplayTest, RemovingTheSelectedItemClearsTheSelectionBeforeItsDisplayGoes)
{
  mView.SetObject(&mList);
  mView.Select(RowOf("b"));
  CPersistObject* b = mList.GetAt(1);
  sLog.clear();
  mList.Remove(b);
  // The selection is already null when listeners hear of it, and the row is still alive then.
  EXPECT_EQ(sLog, (std::vector<std::string>{"dispose b", "selection null", "delete b"}));
  EXPECT_EQ(mView.RowNames(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(mView.GetChildDisplayCount(), 2);
  // Remove takes the item out without deleting it, even from an owning list, so the caller must
  // delete it.
  delete b;

  // An object without a display changes nothing.
  CNamedItem stranger("stranger");
  sLog.clear();
  mList.Remove(&stranger);
  EXPECT_TRUE(sLog.empty());
  EXPECT_EQ(mView.GetChildDisplayCount(), 2);
}

TEST_F(CObjectDisplayTest, DetachingWithAMiddleRowSelected)
{
  mView.SetObject(&mList);
  mView.Select(RowOf("b"));
  sLog.clear();
  ASSERT_TRUE(mView.SetObject(nullptr));
  // Rows go last first, and the selection changes once, when the selected "b" is reached.
  EXPECT_EQ(sLog, (std::vector<std::string>{"dispose c", "delete c", "dispose b", "selection null", "delete b",
                                            "dispose a", "delete a"}));
  EXPECT_EQ(mView.GetChildDisplayCount(), 0);
  EXPECT_TRUE(mView.mRows.empty());
  // Detached displays hear nothing more from the list.
  mList.Add(new CNamedItem("late"));
  EXPECT_EQ(mView.GetChildDisplayCount(), 0);
}

TEST_F(CObjectDisplayTest, SelectNewChildrenSelectsOnlyAddedItems)
{
  mView.SelectNewChildren();
  mView.SetObject(&mList);
  // Rows made while attaching are not selected, although the flag is already set.
  EXPECT_EQ(mView.GetSelection(), nullptr);
  sLog.clear();
  mList.Add(new CNamedItem("d"));
  mList.Add(new CNamedItem("e"));
  EXPECT_EQ(sLog, (std::vector<std::string>{"create d at 3", "selection d", "create e at 4", "selection e"}));
  EXPECT_EQ(mView.GetSelection(), RowOf("e"));
}

TEST_F(CObjectDisplayTest, ChildListOfAnObject)
{
  // A display that shows the list belonging to a record rather than a list itself.
  struct CHolderView : CTestView {
    CPersistList* GetList(CPersistObject* object) override { return object == mHolder ? mItems : nullptr; }
    CPersistObject* mHolder = nullptr;
    CPersistList* mItems = nullptr;
  } view;
  CNamedItem holder("holder");
  view.mHolder = &holder;
  view.mItems = &mList;
  view.SetObject(&holder);
  EXPECT_EQ(view.RowNames(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(view.GetChildList(), &mList);
  // Notifications count only from the child list.
  holder.Notify(CPersistList::kItemAdded, reinterpret_cast<long>(&holder), 0);
  EXPECT_EQ(view.GetChildDisplayCount(), 3);
  mList.Add(new CNamedItem("d"));
  EXPECT_EQ(view.GetChildDisplayCount(), 4);
  // The holder is declared after the view and so is destroyed first; the view has to let go of it
  // before that.
  view.SetObject(nullptr);
}

} // namespace
