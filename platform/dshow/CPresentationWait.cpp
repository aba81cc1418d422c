#include "CPresentationWait.h"

#include <chrono>

namespace {

// How long a wait sleeps before it looks at the clock again; the clock may be a sound
// device's, which advises no times.
constexpr auto kWaitSlice = std::chrono::milliseconds(5);

} // namespace

void CPresentationWait::SetStopping(bool stopping)
{
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bStopping = stopping;
  }
  m_Changed.notify_all();
}

void CPresentationWait::SetFlushing(bool flushing)
{
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bFlushing = flushing;
  }
  m_Changed.notify_all();
}

bool CPresentationWait::Interrupted()
{
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_bStopping || m_bFlushing;
}

bool CPresentationWait::WaitUntil(REFERENCE_TIME streamTime)
{
  for (;;) {
    if (Interrupted())
      return false;
    // The filter's lock is taken without this wait's, so a state change holding it cannot
    // meet a streaming thread holding this one.
    FILTER_STATE state = State_Stopped;
    m_pFilter->GetState(0, &state);
    REFERENCE_TIME now = 0;
    if (state == State_Running && (FAILED(m_pFilter->StreamTime(now)) || now >= streamTime))
      return true;
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Changed.wait_for(lock, kWaitSlice, [this] { return m_bStopping || m_bFlushing; });
  }
}
