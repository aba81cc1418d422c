// A progress action that estimates the time left from the time spent so far and the
// fraction done.
#pragma once

#include "CProgressAction.h"
#include "windows.h"

class CWindowsProgressAction : public CProgressAction {
public:
  // The clock in milliseconds; tests pass their own.
  typedef DWORD (*TickSource)();

  explicit CWindowsProgressAction(TickSource ticks = GetTickCount);

  virtual void StartProgress();
  // "Estimated time left: ..." recomputed at most once a second, empty while the
  // progress is below 1 % or above 99 %. The text is the object's own.
  char* GetEstimateTime();

private:
  TickSource mTicks;
  DWORD mStart = 0;
  DWORD mLastUpdate = 0;
  char mEstimate[128] = "";
};
