// A persistent, ordered list of persistent objects of any registered class. Each item is
// stored with its type code; an owning list deletes the items it cleans out.
#pragma once

#include "CPersistObject.h"

class CPersistList : public CPersistObject {
  QZ_PERSIST_CLASS(CPersistList)

public:
  static constexpr long kType = 'list';
  static constexpr long kItemAdded = 'lisu';
  static constexpr long kItemRemoved = 'lisv';

  explicit CPersistList(bool ownsItems);
  CPersistList(const CPersistList& other);
  CPersistList& operator=(const CPersistList& other);
  ~CPersistList() override;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CPersistObject::IsInstanceOf(type); }
  bool IsList() const override { return true; }
  void Clean() override;
  CPersistObject* Clone() const override;
  void SaveSelf(CPersistStorage& storage) override;
  void LoadSelf(CPersistStorage& storage) override;

  virtual void AddAt(CPersistObject* object, int index);
  virtual void Add(CPersistObject* object);
  virtual void Remove(CPersistObject* object);

  int GetIndex(const CPersistObject* object) const { return mItems.GetIndex(object); }
  CPersistObject* GetAt(int index) const { return static_cast<CPersistObject*>(mItems.GetAt(index)); }
  int GetItemCount() const { return mItems.GetItemCount(); }
  bool OwnsItems() const { return mOwnsItems; }

private:
  CPointerList mItems;
  bool mOwnsItems;
};
