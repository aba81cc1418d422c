// The top of a display tree, which a view is: it keeps the selected child display and
// broadcasts kSelectionChanged (p = this top display) whenever the selection changes.
#pragma once

#include "CBroadcaster.h"
#include "CObjectDisplay.h"

class CTopObjectDisplay : public CObjectDisplay, public CBroadcaster {
public:
  static const long kSelectionChanged = 3499634;

  CTopObjectDisplay();
  ~CTopObjectDisplay() override = default;

  // Selects each child added through a 'lisu' when select-new-children is set.
  CObjectDisplay* CreateChild(CPersistObject* object, int index) override;
  // A selected child is deselected before it goes.
  void RemoveChildDisplay(CObjectDisplay* child) override;
  using CObjectDisplay::Select;
  virtual void Select(CObjectDisplay* display) { SetSelection(display); }

  CObjectDisplay* GetSelection() const { return mSelection; }
  void SetSelection(CObjectDisplay* display);

protected:
  bool mSelectNewChildren = false;

private:
  CObjectDisplay* mSelection = nullptr;
};
