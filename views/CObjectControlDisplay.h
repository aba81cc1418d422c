// A child display of a view made of a control: it owns no visible element and asks its
// parent for every handle, so the view at the top makes and keeps them all.
#pragma once

#include "CObjectDisplay.h"

class CObjectControlDisplay : public CObjectDisplay {
public:
  explicit CObjectControlDisplay(CObjectDisplay* parent) : CObjectDisplay(parent) {}

  CObjectDisplay* CreateChildDisplay(CPersistObject* object) override;
  // -1 without a parent.
  long CreateChildDisplayHandle(CObjectDisplay* child, CPersistObject* object, int index) override;
  void DisposeChildDisplayHandle(CObjectDisplay* child) override;
  long GetChildDisplayHandle(CObjectDisplay* child) override;
};
