/*
 * Builds a DMO wrapper already holding its CDmoDecoder, and hides the interface through which a
 * wrapper is given its media object.
 */
#include "CDecoderFilter.h"

#include "CDmoDecoder.h"

#include <new>

CDecoderFilter::CDecoderFilter(LPUNKNOWN outer, const SDecoderClass& decoder)
    : CDmoWrapperFilter(decoder.name, outer, *decoder.entry.clsid, new (std::nothrow) CDmoDecoder(decoder.entry, nullptr))
{
}

STDMETHODIMP CDecoderFilter::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (iid == IID_IDMOWrapperFilter) {
    // A refused query still clears the caller's pointer, as COM requires.
    if (object)
      *object = nullptr;
    return E_NOINTERFACE;
  }
  return CDmoWrapperFilter::NonDelegatingQueryInterface(iid, object);
}
