/*
 * Joins one pin to the base source and hands out the slide interface from that pin's slide list.
 */
#include "CStillPicturesSource.h"

#include <new>

CStillPicturesSource::CStillPicturesSource(LPUNKNOWN outer, HRESULT* result)
    : CSource(NAME("Still pictures source"), outer, CLSID_StillPicturesSource, result),
      mPin(new (std::nothrow) CStillPicturesPin(result, this))
{
  if (!mPin && result)
    *result = E_OUTOFMEMORY;
}

STDMETHODIMP CStillPicturesSource::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (!object)
    return E_POINTER;
  // With no pin, the query goes on to the base class.
  if (iid == IID_IStillPictures && mPin)
    return GetInterface(static_cast<IStillPictures*>(mPin->Slides()), object);
  return CSource::NonDelegatingQueryInterface(iid, object);
}
