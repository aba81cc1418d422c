// The sender side of the notification mechanism: a broadcast calls every listener,
// the last registered first, on the caller's thread, before it returns.
#pragma once

#include "CPointerList.h"

class CListener;

class CBroadcaster {
public:
  CBroadcaster() = default;
  // Registrations are never copied: a copy starts with no listeners.
  CBroadcaster(const CBroadcaster& other) : mBroadcasting(other.mBroadcasting) {}
  CBroadcaster& operator=(const CBroadcaster& other);
  virtual ~CBroadcaster();

  void AddListener(CListener* listener);
  void RemoveListener(CListener* listener);
  void StartBroadcasting() { mBroadcasting = true; }
  void StopBroadcasting() { mBroadcasting = false; }
  bool IsBroadcasting() const { return mBroadcasting; }
  int GetListenerCount() const { return mListeners.GetItemCount(); }

  bool Broadcast(long message, const void* p, const void* q);
  // Broadcasts message 1 with the record {what, this, a, b}.
  bool Notify(long what, long a, long b);

private:
  CPointerList mListeners;
  bool mBroadcasting = true;
};

// The record that message 1 carries; it lives on the sender's stack during the broadcast.
struct SNotification {
  long what;
  CBroadcaster* broadcaster;
  long a;
  long b;
};
