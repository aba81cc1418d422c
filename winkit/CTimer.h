// A periodic tick on the user-interface thread as broadcast 40002000 (the timer itself as
// the first argument), from Activate until Deactivate. Ids start at 200; active timers never
// share one.
#pragma once

#include "CBroadcaster.h"
#include "CPointerList.h"
#include "afx.h"

class CTimer : public CBroadcaster {
public:
  enum { kTimerTick = 40002000 };

  CTimer() = default;
  CTimer(const CTimer&) = delete;
  CTimer& operator=(const CTimer&) = delete;
  ~CTimer() override;

  // An active timer is deactivated first, so it is never listed twice.
  void Activate(unsigned long milliseconds);
  void Deactivate();
  unsigned long GetFreeTimerId();
  unsigned long GetTimerId() { return mTimerId; }
  void OnTimer();

  // The active timers of the process; owns nothing.
  static CPointerList sTimerList;

private:
  static void TimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);

  UINT_PTR mSystemTimer = 0;
  unsigned long mTimerId = 0;
  // The main window the system timer runs on.
  HWND mWindow = nullptr;
};
