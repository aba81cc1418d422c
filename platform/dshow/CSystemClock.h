// The system reference clock: a monotonic time in 100-nanosecond units.
#pragma once

#include "CUnknown.h"

class CSystemClock : public CUnknown, public IReferenceClock {
public:
  explicit CSystemClock(LPUNKNOWN outer);
  static HRESULT Create(LPUNKNOWN outer, REFIID iid, LPVOID* object);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

  STDMETHODIMP GetTime(REFERENCE_TIME* time) override;
  // Advising signals kernel events, which the layer does not offer yet.
  STDMETHODIMP AdviseTime(REFERENCE_TIME baseTime, REFERENCE_TIME streamTime, HEVENT event, DWORD_PTR* cookie) override;
  STDMETHODIMP AdvisePeriodic(REFERENCE_TIME startTime, REFERENCE_TIME period, HSEMAPHORE semaphore,
                              DWORD_PTR* cookie) override;
  STDMETHODIMP Unadvise(DWORD_PTR cookie) override;
};
