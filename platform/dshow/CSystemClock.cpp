#include "CSystemClock.h"

#include <chrono>

CSystemClock::CSystemClock(LPUNKNOWN outer) : CUnknown(NAME("System clock"), outer) {}

HRESULT CSystemClock::Create(LPUNKNOWN outer, REFIID iid, LPVOID* object)
{
  if (!object)
    return E_POINTER;
  *object = nullptr;
  if (outer)
    return CLASS_E_NOAGGREGATION;
  CSystemClock* clock = new CSystemClock(nullptr);
  clock->NonDelegatingAddRef();
  HRESULT result = clock->NonDelegatingQueryInterface(iid, object);
  clock->NonDelegatingRelease();
  return result;
}

STDMETHODIMP CSystemClock::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (iid == IID_IReferenceClock)
    return GetInterface(static_cast<IReferenceClock*>(this), object);
  return CUnknown::NonDelegatingQueryInterface(iid, object);
}

STDMETHODIMP CSystemClock::GetTime(REFERENCE_TIME* time)
{
  if (!time)
    return E_POINTER;
  auto now = std::chrono::steady_clock::now().time_since_epoch();
  *time = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
  return S_OK;
}

STDMETHODIMP CSystemClock::AdviseTime(REFERENCE_TIME, REFERENCE_TIME, HEVENT, DWORD_PTR* cookie)
{
  if (!cookie)
    return E_POINTER;
  *cookie = 0;
  return E_NOTIMPL;
}

STDMETHODIMP CSystemClock::AdvisePeriodic(REFERENCE_TIME, REFERENCE_TIME, HSEMAPHORE, DWORD_PTR* cookie)
{
  if (!cookie)
    return E_POINTER;
  *cookie = 0;
  return E_NOTIMPL;
}

STDMETHODIMP CSystemClock::Unadvise(DWORD_PTR)
{
  return S_FALSE;
}
