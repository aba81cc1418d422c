// A media buffer over memory it does not own, such as a media sample's: the wrapper filter
// hands the samples it receives and the samples it fills to its media object this way.
#pragma once

#include "CUnknown.h"
#include "dshow_dmo.h"

class CMediaBuffer : public CUnknown, public IMediaBuffer {
public:
  CMediaBuffer(BYTE* data, DWORD maxLength, DWORD length);
  // A buffer with one reference, or NULL when memory runs out.
  static IMediaBuffer* Create(BYTE* data, DWORD maxLength, DWORD length);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

  // E_INVALIDARG beyond the capacity.
  STDMETHODIMP SetLength(DWORD length) override;
  STDMETHODIMP GetMaxLength(DWORD* maxLength) override;
  STDMETHODIMP GetBufferAndLength(BYTE** buffer, DWORD* length) override;

private:
  BYTE* m_pData;
  DWORD m_MaxLength;
  DWORD m_Length;
};
