// An undo history: the actions oldest first, owned, and the last one done. Doing a new
// action discards the actions after the current one.
#pragma once

#include "CAction.h"
#include "CPointerList.h"

class CActionList {
public:
  // The new list is the one actions record themselves in.
  CActionList();
  CActionList(const CActionList&) = delete;
  CActionList& operator=(const CActionList&) = delete;
  virtual ~CActionList();

  void AddAction(CAction* action);
  // Deletes every action after the given one, or every action for null.
  void ClearAfter(CAction* action);
  bool CanDo() const;
  bool CanUndo() const { return mCurrent != nullptr; }
  // Redoes the action after the current one; true when it was done.
  bool Do();
  // Undoes the current action; true when it was undone.
  bool Undo();

  CAction* GetCurrent() const { return mCurrent; }
  int GetActionCount() const { return mActions.GetItemCount(); }
  CAction* GetAt(int index) const { return static_cast<CAction*>(mActions.GetAt(index)); }

  static CActionList* sActionList;

private:
  void DeleteFrom(int first);

  CPointerList mActions;
  CAction* mCurrent = nullptr;
};
