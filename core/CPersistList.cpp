#include "CPersistList.h"

CPersistObject* CPersistList::Create()
{
  return new CPersistList(true);
}

bool CPersistList::Initialize()
{
  sMetaClass.SetType(kType);
  sMetaClass.SetNewObjectFunc(Create);
  return true;
}

CPersistList::CPersistList(bool ownsItems) : mOwnsItems(ownsItems) {}

CPersistList::CPersistList(const CPersistList& other) : CPersistObject(other), mOwnsItems(true)
{
  *this = other;
}

CPersistList& CPersistList::operator=(const CPersistList& other)
{
  if (&other == this)
    return *this;
  Clean();
  CPersistObject::operator=(other);
  for (int i = 0; i < other.GetItemCount(); ++i)
    Add(other.GetAt(i)->Clone());
  return *this;
}

CPersistList::~CPersistList()
{
  Clean();
}

void CPersistList::Clean()
{
  for (int i = GetItemCount() - 1; i >= 0; --i) {
    CPersistObject* item = GetAt(i);
    if (!item)
      continue;
    Remove(item);
    // An item added twice is deleted with its last entry only.
    if (mOwnsItems && GetIndex(item) < 0)
      delete item;
  }
}

CPersistObject* CPersistList::Clone() const
{
  auto* list = new CPersistList(true);
  *list = *this;
  return list;
}

void CPersistList::SaveSelf(CPersistStorage& storage)
{
  storage.Save(static_cast<long>(GetItemCount()));
  for (int i = 0; i < GetItemCount(); ++i)
    GetAt(i)->SaveComplete(storage);
}

namespace {

// Lists inside lists nest a few levels in real documents; a crafted one must not
// exhaust the stack.
const int kMaxNesting = 64;
thread_local int sNesting = 0;

struct NestingGuard {
  NestingGuard() { ++sNesting; }
  ~NestingGuard() { --sNesting; }
};

}  // namespace

void CPersistList::LoadSelf(CPersistStorage& storage)
{
  // The smallest item is its type code and its header: 16 bytes.
  const unsigned long smallestItem = 16;
  NestingGuard nesting;
  long count = 0;
  storage.Load(count);
  if (sNesting > kMaxNesting || count < 0
      || static_cast<unsigned long>(count) > storage.GetRemaining() / smallestItem) {
    storage.SetFailed();
    return;
  }
  for (long i = 0; i < count && !storage.HasFailed(); ++i) {
    // An item carries no length, so an unknown class ends the list: the stream fails.
    CPersistObject* item = LoadComplete(storage);
    if (!item)
      return;
    Add(item);
  }
}

void CPersistList::AddAt(CPersistObject* object, int index)
{
  mItems.Add(object, index);
  Notify(kItemAdded, reinterpret_cast<long>(object), index);
}

void CPersistList::Add(CPersistObject* object)
{
  mItems.Add(object);
  Notify(kItemAdded, reinterpret_cast<long>(object), -1);
}

void CPersistList::Remove(CPersistObject* object)
{
  mItems.Remove(object);
  Notify(kItemRemoved, reinterpret_cast<long>(object), 0);
}
