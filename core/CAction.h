// One undoable step of an undo history. A done action records itself in the current
// CActionList when asked to.
#pragma once

class CAction {
public:
  CAction() = default;
  CAction(const CAction&) = delete;
  CAction& operator=(const CAction&) = delete;
  virtual ~CAction() = default;

  virtual bool DoSelf() { return false; }
  virtual bool UndoSelf() { return true; }

  // True when the action is done.
  bool Do(bool record);
  // True when the action is undone.
  bool Undo();
  bool IsDone() const { return mDone; }

private:
  bool mDone = false;
};
