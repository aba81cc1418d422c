// The factory function of the module's class table for a class made from an outer unknown
// and a result its constructor may set; a failed allocation is E_OUTOFMEMORY.
#pragma once

#include "streams.h"

#include <new>

template <class T> CUnknown* TNewComObject(LPUNKNOWN outer, HRESULT* result)
{
  auto* object = new (std::nothrow) T(outer, result);
  if (!object && result)
    *result = E_OUTOFMEMORY;
  return object;
}
