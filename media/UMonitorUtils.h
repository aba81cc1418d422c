// How a monitor holds the records it watches: non-owning pointers that it binds and
// unbinds as their listener, and forgets when a record is destroyed under it.
#pragma once

#include "CBroadcaster.h"
#include "CListener.h"

class UMonitorUtils {
public:
  // Nothing happens when record is already bound; otherwise the monitor leaves the old
  // record and listens to the new one.
  template <typename Record>
  static void Bind(CListener* monitor, Record*& slot, Record* record)
  {
    if (slot == record)
      return;
    if (slot)
      slot->RemoveListener(monitor);
    slot = record;
    if (record)
      record->AddListener(monitor);
  }

  // Clears every slot that holds the broadcaster being destroyed, so that a later
  // unbinding never reaches freed memory.
  template <typename... Records>
  static void Forget(const void* destroyed, Records*&... slots)
  {
    (ForgetOne(destroyed, slots), ...);
  }

private:
  template <typename Record>
  static void ForgetOne(const void* destroyed, Record*& slot)
  {
    if (static_cast<const CBroadcaster*>(slot) == destroyed)
      slot = nullptr;
  }
};
