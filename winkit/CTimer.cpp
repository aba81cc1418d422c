#include "CTimer.h"

CTimer::~CTimer()
{
  Deactivate();
}

unsigned long CTimer::GetFreeTimerId()
{
  unsigned long candidate = 200;
  for (int i = 0; i < sTimerList.GetItemCount(); ++i) {
    unsigned long id = static_cast<CTimer*>(sTimerList.GetAt(i))->GetTimerId();
    if (id >= candidate)
      candidate = id + 1;
  }
  return candidate;
}

void CTimer::Activate(unsigned long milliseconds)
{
  Deactivate();
  mTimerId = GetFreeTimerId();
  CWnd* main = AfxGetMainWnd();
  mWindow = main ? main->m_hWnd : nullptr;
  mSystemTimer = SetTimer(mWindow, mTimerId, UINT(milliseconds), TimerProc);
  sTimerList.Add(this);
}

void CTimer::Deactivate()
{
  sTimerList.Remove(this);
  if (mSystemTimer) {
    KillTimer(mWindow, mSystemTimer);
    mSystemTimer = 0;
  }
}

void CTimer::OnTimer()
{
  Broadcast(kTimerTick, this, nullptr);
}

// Without a main window the system picks the timer's id, so a tick is matched by the system
// timer it came from rather than by the timer id.
void CTimer::TimerProc(HWND window, UINT, UINT_PTR id, DWORD)
{
  for (int i = 0; i < sTimerList.GetItemCount(); ++i) {
    auto* timer = static_cast<CTimer*>(sTimerList.GetAt(i));
    if (timer->mWindow == window && timer->mSystemTimer == id) {
      timer->OnTimer();
      return;
    }
  }
}
