// What every record of the data model shares: the one setter algorithm (the caller
// validates, then Change compares, stores, broadcasts the change code and runs the side
// effect), the stored form of the kind enumerations (a long), and the typed reading of
// the lists records own.
#pragma once

#include "CBroadcaster.h"
#include "CPersistList.h"
#include "CPersistStorage.h"

#include <cmath>
#include <cstdint>
#include <type_traits>

class URecordUtils {
public:
  // value is the result of the property's Validate operation; the side effect is called
  // virtually. Returns false, broadcasting nothing, when the value is already stored.
  template <typename T, typename Record, typename Owner>
  static bool Change(Record* record, T& field, const std::type_identity_t<T>& value, long changeCode,
                     void (Owner::*sideEffect)())
  {
    if (Same(value, field))
      return false;
    field = value;
    record->Notify(changeCode, 0, 0);
    (record->*sideEffect)();
    return true;
  }

  // Two values that are not numbers are the same value: a damaged document's NaN must not
  // make every refused value a change.
  template <typename T>
  static bool Same(const T& a, const T& b)
  {
    if constexpr (std::is_floating_point_v<T>)
      return a == b || (std::isnan(a) && std::isnan(b));
    else
      return a == b;
  }

  template <typename Kind>
  static void SaveKind(CPersistStorage& storage, Kind kind)
  {
    static_assert(std::is_same_v<std::underlying_type_t<Kind>, int32_t>);
    storage.Save(static_cast<long>(kind));
  }

  // Every 32-bit value is a valid value of a kind, so a loaded one is stored as it is.
  template <typename Kind>
  static void LoadKind(CPersistStorage& storage, Kind& kind)
  {
    static_assert(std::is_same_v<std::underlying_type_t<Kind>, int32_t>);
    long value = 0;
    storage.Load(value);
    kind = static_cast<Kind>(value);
  }

  // The item at index when it is an Item; null out of range.
  template <typename Item>
  static Item* GetItem(const CPersistList& list, int index)
  {
    CPersistObject* item = list.GetAt(index);
    return item && item->IsInstanceOf(Item::kType) ? static_cast<Item*>(item) : nullptr;
  }

  // A loaded list that holds records of another class than its items' is not one this
  // system wrote: those records are deleted and the stream fails.
  static void DropForeignItems(CPersistList& list, long itemType, CPersistStorage& storage)
  {
    for (int i = list.GetItemCount() - 1; i >= 0; --i) {
      CPersistObject* item = list.GetAt(i);
      if (item->IsInstanceOf(itemType))
        continue;
      storage.SetFailed();
      list.Remove(item);
      delete item;
    }
  }
};
