#include "CBroadcaster.h"

#include "CListener.h"

#include <algorithm>

CBroadcaster& CBroadcaster::operator=(const CBroadcaster& other)
{
  mBroadcasting = other.mBroadcasting;
  return *this;
}

CBroadcaster::~CBroadcaster()
{
  // Each listener leaves the list before it is told, so one that is deleted by another
  // listener's reaction is never reached again.
  int i = mListeners.GetItemCount() - 1;
  while (i >= 0) {
    auto* listener = static_cast<CListener*>(mListeners.GetAt(i));
    mListeners.RemoveAt(i);
    if (listener->IsListening())
      listener->ListenToMessage(0, this, nullptr);
    else
      listener->RemoveBroadcaster(this);
    i = std::min(i, mListeners.GetItemCount()) - 1;
  }
  mListeners.RemoveAll();
}

void CBroadcaster::AddListener(CListener* listener)
{
  if (!listener)
    return;
  mListeners.Add(listener);
  listener->AddBroadcaster(this);
}

void CBroadcaster::RemoveListener(CListener* listener)
{
  if (!listener)
    return;
  listener->RemoveBroadcaster(this);
  mListeners.Remove(listener);
}

bool CBroadcaster::Broadcast(long message, const void* p, const void* q)
{
  if (!mBroadcasting)
    return true;
  // Indices are fetched afresh, so listeners may remove themselves or others while they
  // are called; this object is not touched after the last call, which may delete it.
  for (int i = mListeners.GetItemCount() - 1; i >= 0; --i) {
    auto* listener = static_cast<CListener*>(mListeners.GetAt(i));
    if (!listener || !listener->IsListening())
      continue;
    listener->ListenToMessage(message, p, q);
    if (i == 0)
      break;
    // A removal below i shifts the listener just called down by one: step past it, so
    // that nobody hears the message twice.
    if (mListeners.GetAt(i) != listener && mListeners.GetAt(i - 1) == listener)
      --i;
  }
  return true;
}

bool CBroadcaster::Notify(long what, long a, long b)
{
  SNotification record = {what, this, a, b};
  return Broadcast(1, &record, nullptr);
}
