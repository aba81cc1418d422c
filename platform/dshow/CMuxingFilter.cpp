#include "CMuxingFilter.h"

CMuxingFilter::CMuxingFilter(const TCHAR* name, LPUNKNOWN outer, REFCLSID clsid) : CBaseFilter(name, outer, &m_Lock, clsid)
{
}

STDMETHODIMP CMuxingFilter::Pause()
{
  CAutoLock lock(&m_Lock);
  if (m_State == State_Stopped) {
    CAutoLock write(&m_WriteLock);
    HRESULT result = OpenWriter();
    if (FAILED(result))
      return result;
  }
  return CBaseFilter::Pause();
}

STDMETHODIMP CMuxingFilter::Stop()
{
  // The allocators are decommitted first, so no streaming thread waits inside the writer.
  HRESULT result = CBaseFilter::Stop();
  CAutoLock write(&m_WriteLock);
  CloseWriter();
  return result;
}
