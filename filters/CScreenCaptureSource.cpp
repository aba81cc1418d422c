/*
 * Creates the filter's one pin and answers for the pin's configuration and property page
 * interfaces, so a client can query the filter directly.
 */
#include "CScreenCaptureSource.h"

#include <new>

// The pin registers itself with CSource, which deletes it along with the filter, so no destructor
// is needed here.
CScreenCaptureSource::CScreenCaptureSource(LPUNKNOWN outer, HRESULT* result)
    : CSource(NAME("Screen capture source"), outer, CLSID_ScreenCaptureSource, result),
      mPin(new (std::nothrow) CScreenCapturePin(result, this))
{
  if (!mPin && result)
    *result = E_OUTOFMEMORY;
}

STDMETHODIMP CScreenCaptureSource::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (!object)
    return E_POINTER;
  if (iid == IID_IScreenCaptureConfig && mPin)
    return GetInterface(static_cast<IScreenCaptureConfig*>(mPin->Capture()), object);
  if (iid == IID_ISpecifyPropertyPages && mPin)
    return GetInterface(static_cast<ISpecifyPropertyPages*>(mPin->Pages()), object);
  return CSource::NonDelegatingQueryInterface(iid, object);
}
