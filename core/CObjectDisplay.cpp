/*
 * Mirrors a tree of persistent objects as a tree of displays. SetObject attaches a display to an
 * object and builds a child display for each list item, which does the same for its own item, so
 * the tree fills recursively. Afterwards the list's added and removed notifications reach Respond,
 * which creates or drops single children. Display handles are made, found and disposed of by the
 * parent, and changes are reported upwards through the parents.
 */
#include "CObjectDisplay.h"

#include <algorithm>

CObjectDisplay::CObjectDisplay(CObjectDisplay* parent) : mParentDisplay(parent) {}

CObjectDisplay::~CObjectDisplay()
{
  // Stops listening and deletes the child displays, so no notification reaches a destroyed
  // display.
  SetObject(nullptr);
}

bool CObjectDisplay::Respond(long what, CBroadcaster* broadcaster, long a, long b)
{
  // With a child list only that list's messages change the children; the object itself counts only
  // when there is none.
  CBroadcaster* source = mChildList ? static_cast<CBroadcaster*>(mChildList) : mObject;
  if (!broadcaster || broadcaster != source)
    return CListener::Respond(what, broadcaster, a, b);
  switch (what) {
  case CPersistList::kItemAdded:
    CreateChild(reinterpret_cast<CPersistObject*>(a), int(b));
    return true;
  case CPersistList::kItemRemoved:
    if (CObjectDisplay* child = FindChildDisplay(reinterpret_cast<CPersistObject*>(a)))
      DropChild(child);
    return true;
  default:
    return CListener::Respond(what, broadcaster, a, b);
  }
}

long CObjectDisplay::CreateDisplayHandle(CPersistObject* object, int index)
{
  if (!mParentDisplay)
    return 0;
  // An index of -1 means the end: with three children the new handle gets index 3. This relies on
  // the child not being in the parent's list yet.
  if (index == -1)
    index = mParentDisplay->GetChildDisplayCount();
  long handle = mParentDisplay->CreateChildDisplayHandle(this, object, index);
  mParentDisplay->DisplayChanged(mParentDisplay);
  return handle;
}

void CObjectDisplay::DisposeDisplayHandle()
{
  if (!mParentDisplay)
    return;
  mParentDisplay->DisposeChildDisplayHandle(this);
  mParentDisplay->DisplayChanged(mParentDisplay);
}

void CObjectDisplay::DisplayChanged(CObjectDisplay* display)
{
  if (mParentDisplay)
    mParentDisplay->DisplayChanged(display);
}

bool CObjectDisplay::SetObject(CPersistObject* object)
{
  if (object == mObject)
    return false;
  mSettingObject = true;
  if (mObject)
    mObject->RemoveListener(this);
  mObject = object;
  if (mObject)
    mObject->AddListener(this);
  // The child list is set before Refresh, because CreateChildren takes its items from it.
  SetChildList(object ? GetList(object) : nullptr);
  Refresh();
  mSettingObject = false;
  return true;
}

void CObjectDisplay::Refresh()
{
  RemoveChildren();
  CreateChildren();
}

void CObjectDisplay::RemoveChildren()
{
  // Dropping a child may shrink the list further, so the next index is limited to the current
  // count.
  for (int i = GetChildDisplayCount() - 1; i >= 0; i = std::min(i, GetChildDisplayCount()) - 1)
    DropChild(GetChildDisplay(i));
}

void CObjectDisplay::DropChild(CObjectDisplay* child)
{
  // The handle goes while the child is still in the list and alive, since the parent is given the
  // child to dispose of it.
  child->DisposeDisplayHandle();
  mChildDisplays.Remove(child);
  RemoveChildDisplay(child);
}

void CObjectDisplay::RemoveChildDisplay(CObjectDisplay* child)
{
  // The child lets go of its object and deletes its own children before it is deleted itself.
  child->SetObject(nullptr);
  delete child;
}

void CObjectDisplay::CreateChildren()
{
  CPersistList* list = mChildList;
  // An object without a separate child list may itself be the list whose items are shown.
  if (!list && mObject && mObject->IsList())
    list = static_cast<CPersistList*>(mObject);
  if (!list)
    return;
  for (int i = 0; i < list->GetItemCount(); ++i) {
    CPersistObject* item = list->GetAt(i);
    CObjectDisplay* child = CreateChildDisplay(item);
    // CreateChildDisplay may return null, in which case the item gets no display.
    if (!child)
      continue;
    child->CreateDisplayHandle(item, -1);
    mChildDisplays.Add(child);
    // SetObject comes last, as it builds the grandchildren, which need this child to have its
    // handle and place already.
    child->SetObject(item);
  }
}

CObjectDisplay* CObjectDisplay::CreateChild(CPersistObject* object, int index)
{
  CObjectDisplay* child = CreateChildDisplay(object);
  if (!child)
    return nullptr;
  child->CreateDisplayHandle(object, index);
  // An index outside the current children, such as -1, appends the display instead of inserting
  // it.
  if (index < 0 || index > GetChildDisplayCount())
    mChildDisplays.Add(child);
  else
    mChildDisplays.Add(child, index);
  child->SetObject(object);
  return child;
}

long CObjectDisplay::GetDisplayHandle()
{
  return mParentDisplay ? mParentDisplay->GetChildDisplayHandle(this) : 0;
}

CObjectDisplay* CObjectDisplay::GetTopDisplay()
{
  CObjectDisplay* display = this;
  while (display->mParentDisplay)
    display = display->mParentDisplay;
  return display;
}

CObjectDisplay* CObjectDisplay::FindChildDisplay(CPersistObject* object) const
{
  for (int i = 0; i < GetChildDisplayCount(); ++i)
    if (GetChildDisplay(i)->GetObjectA() == object)
      return GetChildDisplay(i);
  return nullptr;
}

void CObjectDisplay::SetChildList(CPersistList* list)
{
  // A null list passes this test even when none was set, so the children are still removed.
  if (list && list == mChildList)
    return;
  RemoveChildren();
  if (mChildList)
    mChildList->RemoveListener(this);
  mChildList = list;
  if (mChildList)
    mChildList->AddListener(this);
}

CObjectDisplay* CObjectDisplay::FindDisplayFromHandle(long handle)
{
  // The top display has no parent to give it a handle, so it never matches itself and only
  // searches its children, depth first.
  if (mParentDisplay && IsDisplayHandle(handle))
    return this;
  for (int i = 0; i < GetChildDisplayCount(); ++i)
    if (CObjectDisplay* found = GetChildDisplay(i)->FindDisplayFromHandle(handle))
      return found;
  return nullptr;
}
