/*
 * Builds a tree of displays that hold no handles, passing each handle request up through the
 * parents to the view that can answer it.
 */
#include "CObjectControlDisplay.h"

CObjectDisplay* CObjectControlDisplay::CreateChildDisplay(CPersistObject* object)
{
  // The new display has this one as its parent, which links it into the chain; no object gives no
  // display.
  return object ? new CObjectControlDisplay(this) : nullptr;
}

long CObjectControlDisplay::CreateChildDisplayHandle(CObjectDisplay* child, CPersistObject* object, int index)
{
  CObjectDisplay* parent = GetParentDisplay();
  // The child goes up unchanged, so the answering view registers the child itself, not this
  // display.
  return parent ? parent->CreateChildDisplayHandle(child, object, index) : -1;
}

void CObjectControlDisplay::DisposeChildDisplayHandle(CObjectDisplay* child)
{
  if (CObjectDisplay* parent = GetParentDisplay())
    parent->DisposeChildDisplayHandle(child);
}

long CObjectControlDisplay::GetChildDisplayHandle(CObjectDisplay* child)
{
  CObjectDisplay* parent = GetParentDisplay();
  return parent ? parent->GetChildDisplayHandle(child) : -1;
}
