// The creation function of the layer's filter classes, for the class table.
#pragma once

#include "streams.h"

#include <new>

// Creates a layer filter class and hands out the interface asked for.
template <typename TFilter>
HRESULT CreateLayerFilter(LPUNKNOWN outer, REFIID iid, LPVOID* object)
{
  if (!object)
    return E_POINTER;
  *object = nullptr;
  if (outer)
    return CLASS_E_NOAGGREGATION;
  auto* filter = new (std::nothrow) TFilter(nullptr);
  if (!filter)
    return E_OUTOFMEMORY;
  filter->NonDelegatingAddRef();
  HRESULT result = filter->NonDelegatingQueryInterface(iid, object);
  filter->NonDelegatingRelease();
  return result;
}
