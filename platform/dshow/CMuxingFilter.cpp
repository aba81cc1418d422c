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
  HRESULT finished = S_OK;
  {
    // The file is finished before the output's allocator is decommitted, so its last bytes
    // still reach the filter downstream. A streaming thread inside the writer holds the
    // write lock only until its sample is delivered; the samples after it find the writer
    // closed.
    CAutoLock lock(&m_Lock);
    if (m_State != State_Stopped) {
      CAutoLock write(&m_WriteLock);
      finished = FinishWriter();
    }
  }
  HRESULT result = CBaseFilter::Stop();
  CAutoLock write(&m_WriteLock);
  CloseWriter();
  return FAILED(result) ? result : finished;
}
