/*
 * Runs the virtual step and changes the done flag only when that step succeeds.
 */
#include "CAction.h"

#include "CActionList.h"

bool CAction::Do(bool record)
{
  if (DoSelf()) {
    if (record && CActionList::sActionList)
      CActionList::sActionList->AddAction(this);
    mDone = true;
  }
  return mDone;
}

bool CAction::Undo()
{
  if (UndoSelf())
    mDone = false;
  return !mDone;
}
