// The base of the filters that write a container with libavformat: the writer is opened
// when the filter leaves the stopped state and closed when it stops, and the position
// written so far is what seeking answers.
#pragma once

#include "CWrittenPositionSeeking.h"

class CMuxingFilter : public CBaseFilter, public CWrittenPositionSeeking {
public:
  CMuxingFilter(const TCHAR* name, LPUNKNOWN outer, REFCLSID clsid);

  STDMETHODIMP Stop() override;
  STDMETHODIMP Pause() override;

protected:
  // Under the write lock.
  virtual HRESULT OpenWriter() = 0;
  virtual void CloseWriter() = 0;

  CCritSec m_Lock;
  // Held while a container is written, by the streaming threads and by Stop.
  CCritSec m_WriteLock;
};
