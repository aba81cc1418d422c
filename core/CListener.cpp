/*
 * Keeps the list of broadcasters this listener is attached to, so that its destructor can detach
 * from each, and unpacks incoming notifications into Respond calls.
 */
#include "CListener.h"

#include "CBroadcaster.h"

#include <algorithm>

CListener& CListener::operator=(const CListener& other)
{
  // The broadcaster list is not assigned, as registrations belong to one particular listener.
  mListening = other.mListening;
  return *this;
}

CListener::~CListener()
{
  // RemoveListener may shrink this list, so the next index is cut to the current count.
  for (int i = mBroadcasters.GetItemCount() - 1; i >= 0; i = std::min(i, mBroadcasters.GetItemCount()) - 1)
    static_cast<CBroadcaster*>(mBroadcasters.GetAt(i))->RemoveListener(this);
}

bool CListener::ListenToMessage(long message, const void* p, const void*)
{
  switch (message) {
  case 0:
    RemoveBroadcaster(static_cast<CBroadcaster*>(const_cast<void*>(p)));
    return true;
  case 1: {
    const auto* record = static_cast<const SNotification*>(p);
    return Respond(record->what, record->broadcaster, record->a, record->b);
  }
  default:
    return false;
  }
}

bool CListener::Respond(long, CBroadcaster*, long, long)
{
  return false;
}

void CListener::AddBroadcaster(CBroadcaster* broadcaster)
{
  mBroadcasters.Add(broadcaster);
}

void CListener::RemoveBroadcaster(CBroadcaster* broadcaster)
{
  mBroadcasters.Remove(broadcaster);
}
