// The child display of one item of a tree control; the item is the control's handle.
#pragma once

#include "CObjectControlDisplay.h"
#include "windows.h"

class CObjectTreeDisplay : public CObjectControlDisplay {
public:
  explicit CObjectTreeDisplay(CObjectDisplay* parent) : CObjectControlDisplay(parent) {}
  ~CObjectTreeDisplay() override = default;

  void SetTreeItem(HTREEITEM item) { mTreeItem = item; }
  HTREEITEM GetTreeItem() const { return mTreeItem; }

private:
  HTREEITEM mTreeItem = nullptr;
};
