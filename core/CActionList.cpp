/*
 * Keeps the history as one list with a cursor, mCurrent. Actions up to the cursor are done, later
 * ones can be redone, and a null cursor means that none is done. Do and Undo move it only after
 * the action itself succeeds.
 */
#include "CActionList.h"

CActionList* CActionList::sActionList = nullptr;

CActionList::CActionList()
{
  sActionList = this;
}

CActionList::~CActionList()
{
  // An older list going away leaves the newest one in place.
  if (sActionList == this)
    sActionList = nullptr;
  DeleteFrom(0);
}

void CActionList::DeleteFrom(int first)
{
  for (int i = mActions.GetItemCount() - 1; i >= first; --i) {
    CAction* action = GetAt(i);
    mActions.RemoveAt(i);
    // The current action never dangles: the one before it takes its place.
    if (action == mCurrent)
      mCurrent = GetAt(i - 1);
    delete action;
  }
}

void CActionList::AddAction(CAction* action)
{
  ClearAfter(mCurrent);
  mActions.Add(action);
  mCurrent = action;
}

void CActionList::ClearAfter(CAction* action)
{
  if (!action) {
    DeleteFrom(0);
    return;
  }
  int index = mActions.GetIndex(action);
  if (index >= 0)
    DeleteFrom(index + 1);
}

bool CActionList::CanDo() const
{
  return mCurrent ? mActions.GetNext(mCurrent) != nullptr : mActions.GetItemCount() > 0;
}

bool CActionList::Do()
{
  auto* next = static_cast<CAction*>(mCurrent ? mActions.GetNext(mCurrent) : mActions.GetAt(0));
  // Passes false because the action is already in the list: recording it again could make
  // AddAction delete it with the tail and then store the dangling pointer.
  if (!next || !next->Do(false))
    return false;
  mCurrent = next;
  return true;
}

bool CActionList::Undo()
{
  if (!mCurrent || !mCurrent->Undo())
    return false;
  mCurrent = static_cast<CAction*>(mActions.GetPrevious(mCurrent));
  return true;
}
