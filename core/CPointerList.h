// An ordered array of untyped pointers that never owns its pointees; with a compare
// function, Add inserts in sorted position (equal items keep their order of addition).
#pragma once

#include "CHandle.h"

class CPointerList {
public:
  typedef int (*CompareFunction)(const void* item, const void* newItem);

  constexpr CPointerList() {}
  CPointerList(const CPointerList& other);
  virtual ~CPointerList() = default;
  CPointerList& operator=(const CPointerList& other);

  void SetCompareFunction(CompareFunction compare) { mCompare = compare; }
  int Add(const void* p);
  int Add(const void* p, int index);
  void Remove(const void* p);
  void RemoveAt(int index);
  void RemoveAll();

  void* GetAt(int index) const;
  int GetIndex(const void* p) const;
  void* GetNext(const void* p) const;
  void* GetPrevious(const void* p) const;
  int GetItemCount() const { return int(mItems.GetSize() / sizeof(void*)); }

private:
  void** Items() const { return reinterpret_cast<void**>(mItems.GetBuffer()); }

  CompareFunction mCompare = nullptr;
  CHandle mItems;
};
