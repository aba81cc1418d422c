// The DMO wrapper filter: a filter made of one installed media object, initialised with the
// object's class and DMO category. Its input pin "in0" takes what the object's input takes,
// its output pin "out0" offers the object's output types; each input sample goes through
// the object on the upstream thread.
#pragma once

#include "CStreamTransformFilter.h"
#include "dshow_dmo.h"

class CDmoWrapperFilter : public CStreamTransformFilter, public IDMOWrapperFilter {
public:
  explicit CDmoWrapperFilter(LPUNKNOWN outer);
  ~CDmoWrapperFilter() override;
  static HRESULT Create(LPUNKNOWN outer, REFIID iid, LPVOID* object);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

  // REGDB_E_CLASSNOTREG for a media object not installed in the category; E_UNEXPECTED once
  // a media object is loaded.
  STDMETHODIMP Init(REFCLSID dmo, REFCLSID category) override;

  HRESULT CheckInputType(const CMediaType* input) override;
  HRESULT CheckTransform(const CMediaType* input, const CMediaType* output) override;
  HRESULT GetOutputType(int position, CMediaType* output) override;
  LONG GetOutputBufferSize() override;
  HRESULT Transform(IMediaSample* input) override;
  HRESULT EndOfStreamReached() override;
  HRESULT StartStreaming() override;
  HRESULT StopStreaming() override;

protected:
  // A filter of its own class around a media object it is given (and keeps a reference to).
  CDmoWrapperFilter(const TCHAR* name, LPUNKNOWN outer, REFCLSID clsid, IMediaObject* object);

private:
  // Hands the connected input type to the object when it does not hold it yet.
  HRESULT SetInput(const CMediaType* input);
  // Delivers every output the object has ready.
  HRESULT DeliverOutputs();

  IMediaObject* m_pObject = nullptr;
  CMediaType m_ObjectInput;
};
