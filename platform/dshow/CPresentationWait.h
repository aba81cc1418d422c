// The wait of a renderer's streaming thread for a sample's presentation time. It is taken
// outside the filter's lock and ends at once when the filter stops or flushes, so a state
// change on the user-interface thread never waits for a sample.
#pragma once

#include "CBaseFilter.h"

#include <condition_variable>
#include <mutex>

class CPresentationWait {
public:
  explicit CPresentationWait(CBaseFilter* filter) : m_pFilter(filter) {}
  CPresentationWait(const CPresentationWait&) = delete;
  CPresentationWait& operator=(const CPresentationWait&) = delete;

  // From the filter's state changes: stopping ends waits until the filter is paused again.
  void SetStopping(bool stopping);
  void SetFlushing(bool flushing);

  // Waits until the filter runs and its stream time reaches the time; without a clock the
  // time is reached at once. False when the filter stops or flushes first.
  bool WaitUntil(REFERENCE_TIME streamTime);
  // Whether a stop or flush has ended the waits.
  bool Interrupted();

private:
  CBaseFilter* m_pFilter;
  std::mutex m_Mutex;
  std::condition_variable m_Changed;
  bool m_bStopping = true;
  bool m_bFlushing = false;
};
