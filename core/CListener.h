// The receiver side of the notification mechanism. Overrides of ListenToMessage handle
// their own message numbers and pass every other one to this base.
#pragma once

#include "CPointerList.h"

class CBroadcaster;

class CListener {
public:
  CListener() = default;
  CListener(const CListener& other) : mListening(other.mListening) {}
  CListener& operator=(const CListener& other);
  virtual ~CListener();

  virtual bool ListenToMessage(long message, const void* p, const void* q);
  virtual bool Respond(long what, CBroadcaster* broadcaster, long a, long b);

  // The listener's side of the handshake that CBroadcaster::AddListener performs.
  void AddBroadcaster(CBroadcaster* broadcaster);
  void RemoveBroadcaster(CBroadcaster* broadcaster);
  int GetBroadcasterCount() const { return mBroadcasters.GetItemCount(); }

  void StartListening() { mListening = true; }
  void StopListening() { mListening = false; }
  bool IsListening() const { return mListening; }

private:
  CPointerList mBroadcasters;
  bool mListening = true;
};
