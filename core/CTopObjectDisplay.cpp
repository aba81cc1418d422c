/*
 * Keeps one selected child display and announces each real change of it.
 */
#include "CTopObjectDisplay.h"

CTopObjectDisplay::CTopObjectDisplay() : CObjectDisplay(nullptr) {}

CObjectDisplay* CTopObjectDisplay::CreateChild(CPersistObject* object, int index)
{
  CObjectDisplay* child = CObjectDisplay::CreateChild(object, index);
  if (child && mSelectNewChildren)
    Select(child);
  return child;
}

void CTopObjectDisplay::RemoveChildDisplay(CObjectDisplay* child)
{
  // Clearing the selection first keeps mSelection from pointing at a removed display.
  if (child == mSelection)
    Select(nullptr);
  CObjectDisplay::RemoveChildDisplay(child);
}

void CTopObjectDisplay::SetSelection(CObjectDisplay* display)
{
  if (display == mSelection)
    return;
  // Stored before the broadcast, so that listeners who ask GetSelection get the new child.
  mSelection = display;
  Broadcast(kSelectionChanged, this, nullptr);
}
