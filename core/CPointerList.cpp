/*
 * Keeps the pointers packed in a byte buffer, from whose size the count is derived. Searches
 * compare addresses, run from the front and stop at the first match.
 */
#include "CPointerList.h"

#include <cstring>

CPointerList::CPointerList(const CPointerList& other) : mCompare(other.mCompare), mItems(other.mItems) {}

CPointerList& CPointerList::operator=(const CPointerList& other)
{
  mCompare = other.mCompare;
  mItems = other.mItems;
  return *this;
}

int CPointerList::Add(const void* p)
{
  int count = GetItemCount();
  int index = count;
  if (mCompare) {
    for (int i = 0; i < count; ++i) {
      // Stops at the first greater item: with 1, 3, 3, adding 2 gives index 1 and adding 3 gives
      // index 3.
      if (mCompare(Items()[i], p) > 0) {
        index = i;
        break;
      }
    }
  }
  return Add(p, index);
}

int CPointerList::Add(const void* p, int index)
{
  int count = GetItemCount();
  // An index outside the list appends. The compare function is not consulted here, so an explicit
  // index can break sorted order.
  if (index < 0 || index > count)
    index = count;
  mItems.Insert(reinterpret_cast<const unsigned char*>(&p), sizeof(void*), index * sizeof(void*));
  return index;
}

void CPointerList::Remove(const void* p)
{
  // An absent pointer gives -1, which RemoveAt ignores; of duplicates, only the first entry goes.
  RemoveAt(GetIndex(p));
}

void CPointerList::RemoveAt(int index)
{
  int count = GetItemCount();
  if (index < 0 || index >= count)
    return;
  std::memmove(Items() + index, Items() + index + 1, (count - index - 1) * sizeof(void*));
  mItems.SetSize(mItems.GetSize() - sizeof(void*));
}

void CPointerList::RemoveAll()
{
  mItems.Clean();
}

void* CPointerList::GetAt(int index) const
{
  if (index < 0 || index >= GetItemCount())
    return nullptr;
  return Items()[index];
}

int CPointerList::GetIndex(const void* p) const
{
  int count = GetItemCount();
  for (int i = 0; i < count; ++i)
    if (Items()[i] == p)
      return i;
  return -1;
}

void* CPointerList::GetNext(const void* p) const
{
  int index = GetIndex(p);
  // After the last item GetAt is past the end and returns null, the same answer as for an absent
  // pointer.
  return index < 0 ? nullptr : GetAt(index + 1);
}

void* CPointerList::GetPrevious(const void* p) const
{
  int index = GetIndex(p);
  return index <= 0 ? nullptr : GetAt(index - 1);
}
