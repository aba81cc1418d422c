// The base of the filters that write a container with libavformat: the writer is opened
// when the filter leaves the stopped state and closed when it stops, and the position
// written so far is what seeking answers. A filter stopped mid-stream finishes its file as
// the end of its streams would have, so a recording stopped by its user is complete.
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
  // Writes what is left of the file (held-back packets, the trailer) and closes the
  // writer; S_OK when there is none. Called while the pins are still active.
  virtual HRESULT FinishWriter() = 0;
  virtual void CloseWriter() = 0;

  CCritSec m_Lock;
  // Held while a container is written, by the streaming threads and by Stop.
  CCritSec m_WriteLock;
};
