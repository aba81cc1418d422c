// Kernel objects that WaitForSingleObject can wait on: threads and events.
#pragma once

#include "KernelObject.h"

class WaitableObject : public KernelObject {
public:
  // True when the object was signalled within the time (INFINITE waits for ever).
  virtual bool Wait(DWORD milliseconds) = 0;
};
