// The system reference clock: a monotonic time in 100-nanosecond units.
#pragma once

#include "CUnknown.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

class CSystemClock : public CUnknown, public IReferenceClock {
public:
  explicit CSystemClock(LPUNKNOWN outer);
  virtual ~CSystemClock();
  static HRESULT Create(LPUNKNOWN outer, REFIID iid, LPVOID* object);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

  STDMETHODIMP GetTime(REFERENCE_TIME* time) override;
  // Sets the event (a kernel event handle) once the clock reaches base + stream time; a
  // time already passed sets it at once.
  STDMETHODIMP AdviseTime(REFERENCE_TIME baseTime, REFERENCE_TIME streamTime, HEVENT event, DWORD_PTR* cookie) override;
  // Periodic advice releases a semaphore, which the layer's kernel does not offer.
  STDMETHODIMP AdvisePeriodic(REFERENCE_TIME startTime, REFERENCE_TIME period, HSEMAPHORE semaphore,
                              DWORD_PTR* cookie) override;
  STDMETHODIMP Unadvise(DWORD_PTR cookie) override;

protected:
  // The clock's time; a clock that follows something else answers its own, never running
  // faster than the system's.
  virtual REFERENCE_TIME CurrentTime();
  static REFERENCE_TIME SystemTime();
  // Ends the advice thread; a derived clock calls it first, so the thread never reads the
  // time of a clock half gone.
  void StopAdvising();

private:
  struct Advice {
    REFERENCE_TIME time;
    HEVENT event;
  };
  // The thread that sets each advised event at its time.
  void Signal();

  std::mutex m_Mutex;
  std::condition_variable m_Changed;
  std::map<DWORD_PTR, Advice> m_Advice;
  DWORD_PTR m_NextCookie = 1;
  bool m_bClosing = false;
  std::thread m_Thread;
};
