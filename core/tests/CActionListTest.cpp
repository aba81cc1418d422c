/*
 * Checks the undo history through a shared log that the actions write to when they are done,
 * undone and deleted, so the tests can compare order as well as result. Do(true) names no list:
 * the tests expect the action to join the one created last.
 */
#include "CActionList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> sLog;

class CLoggedAction : public CAction {
public:
  explicit CLoggedAction(std::string name) : mName(std::move(name)) {}
  ~CLoggedAction() override { sLog.push_back("delete " + mName); }
  bool DoSelf() override
  {
    sLog.push_back("do " + mName);
    return mCanDo;
  }
  bool UndoSelf() override
  {
    sLog.push_back("undo " + mName);
    return mCanUndo;
  }
  std::string mName;
  bool mCanDo = true;
  bool mCanUndo = true;
};

class CActionListTest : public ::testing::Test {
protected:
  // Deleting the previous fixture's list logs its actions too, so the log is emptied before each
  // test.
  void SetUp() override { sLog.clear(); }
  // The list owns the action once this succeeds, so the returned pointer is good until the list
  // drops it.
  CLoggedAction* DoNew(const char* name)
  {
    auto* action = new CLoggedAction(name);
    EXPECT_TRUE(action->Do(true));
    return action;
  }
  std::string CurrentName() const
  {
    auto* current = static_cast<CLoggedAction*>(mList.GetCurrent());
    return current ? current->mName : "none";
  }
  CActionList mList;
};

TEST_F(CActionListTest, UndoThenANewActionDiscardsTheRedo)
{
  DoNew("a");
  DoNew("b");
  DoNew("c");
  EXPECT_FALSE(mList.CanDo());
  ASSERT_TRUE(mList.Undo());
  EXPECT_EQ(CurrentName(), "b");
  EXPECT_TRUE(mList.CanDo());
  sLog.clear();
  DoNew("d");
  // The new action runs first and the undone one is deleted after it, leaving a, b and d.
  EXPECT_EQ(sLog, (std::vector<std::string>{"do d", "delete c"}));
  EXPECT_EQ(mList.GetActionCount(), 3);
  EXPECT_EQ(CurrentName(), "d");
}

TEST_F(CActionListTest, HistoryWalks)
{
  EXPECT_FALSE(mList.CanDo());
  EXPECT_FALSE(mList.CanUndo());
  EXPECT_FALSE(mList.Do());
  EXPECT_FALSE(mList.Undo());

  CLoggedAction* a = DoNew("a");
  EXPECT_TRUE(mList.CanUndo());
  ASSERT_TRUE(mList.Undo());
  EXPECT_EQ(CurrentName(), "none");
  EXPECT_FALSE(a->IsDone());
  EXPECT_TRUE(mList.CanDo());
  ASSERT_TRUE(mList.Do());
  EXPECT_EQ(CurrentName(), "a");
  EXPECT_TRUE(a->IsDone());
  EXPECT_EQ(mList.GetActionCount(), 1);
}

TEST_F(CActionListTest, FailingStepsChangeNothing)
{
  CLoggedAction* a = DoNew("a");
  a->mCanUndo = false;
  EXPECT_FALSE(mList.Undo());
  EXPECT_EQ(CurrentName(), "a");

  auto* refused = new CLoggedAction("refused");
  refused->mCanDo = false;
  EXPECT_FALSE(refused->Do(true));
  EXPECT_EQ(mList.GetActionCount(), 1);
  // A refused action was not taken over by the list, so the test deletes it; the same goes for one
  // done with Do(false).
  delete refused;

  CLoggedAction* unrecorded = new CLoggedAction("unrecorded");
  EXPECT_TRUE(unrecorded->Do(false));
  EXPECT_EQ(mList.GetActionCount(), 1);
  delete unrecorded;
}

TEST_F(CActionListTest, ClearAfterAndDestructionDeleteLastFirst)
{
  CLoggedAction* a = DoNew("a");
  DoNew("b");
  DoNew("c");
  sLog.clear();
  mList.ClearAfter(a);
  EXPECT_EQ(sLog, (std::vector<std::string>{"delete c", "delete b"}));
  EXPECT_EQ(CurrentName(), "a");
  sLog.clear();
  {
    CActionList newer;
    EXPECT_EQ(CActionList::sActionList, &newer);
    DoNew("n1");
    DoNew("n2");
    sLog.clear();
  }
  EXPECT_EQ(sLog, (std::vector<std::string>{"delete n2", "delete n1"}));
  // The pointer is cleared, not set back to mList, though mList still works when called directly.
  EXPECT_EQ(CActionList::sActionList, nullptr);
  mList.ClearAfter(nullptr);
  EXPECT_EQ(mList.GetActionCount(), 0);
  EXPECT_EQ(CurrentName(), "none");
}

} // namespace
