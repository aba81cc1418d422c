// How a getter hands out a value: E_POINTER without a place for it, else the value there.
#pragma once

#include "com_error.h"

template <typename TOut, typename TValue> HRESULT QzAnswer(TOut* out, const TValue& value)
{
  if (!out)
    return E_POINTER;
  *out = value;
  return S_OK;
}
