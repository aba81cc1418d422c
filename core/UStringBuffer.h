// Short-lived strings from a 1024-byte ring, so functions can return text nobody frees.
// A result stays valid until later requests wrap the ring back over it. Each thread has
// its own ring; a request larger than the ring gets a buffer of its own that stays valid
// for the next few large requests.
#pragma once

#include "win_types.h"

class UStringBuffer {
public:
  static bool Initialize();
  static char* Reserve(unsigned long size);
  static char* Text(const char* text);
  static char* Text(int value);
  static WCHAR* ToWide(const char* text);
  static char* ToMultiByte(const WCHAR* text);

  static const unsigned long kSize = 1024;
  static thread_local char sBuffer[kSize];
  static thread_local char* sCurrentPtr;
  static bool sInitialized;
};
