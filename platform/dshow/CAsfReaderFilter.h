// The Windows Media reader: a media reader that is its own file source.
#pragma once

#include "CMediaReaderFilter.h"
#include "CSinkFileName.h"
#include "dshow_readers.h"

class CAsfReaderFilter : public CMediaReaderFilter, public IFileSourceFilter {
public:
  explicit CAsfReaderFilter(LPUNKNOWN outer);
  static HRESULT Create(LPUNKNOWN outer, REFIID iid, LPVOID* object);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

  STDMETHODIMP Load(LPCOLESTR fileName, const AM_MEDIA_TYPE* type) override;
  STDMETHODIMP GetCurFile(LPOLESTR* fileName, AM_MEDIA_TYPE* type) override;

private:
  CSinkFileName m_FileName;
};
