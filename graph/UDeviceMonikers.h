// The devices of a category of the system device enumerator, one moniker at a time.
#pragma once

#include "streams.h"

#include <functional>

// Calls visit with each moniker that has a display name and a "FriendlyName", both as
// multibyte text, until visit answers false. Everything obtained is released afterwards.
void ForEachDeviceMoniker(REFGUID category,
                          const std::function<bool(IMoniker* moniker, const char* displayName,
                                                   const char* friendlyName)>& visit);
