/*
 * Allocates, measures and frees length-prefixed strings, and resets variants that may hold them.
 * The pointer handed out lies past the prefix, so freeing and measuring step back through Prefix.
 * VariantClear frees a string payload the same way, then leaves the variant empty.
 */
#include "com_variant.h"

#include "com_error.h"
#include "com_runtime.h"

#include <cstring>

namespace {

// The length in bytes stands in the 32 bits right before the text.
UINT* Prefix(BSTR text)
{
  return reinterpret_cast<UINT*>(reinterpret_cast<BYTE*>(text) - sizeof(UINT));
}

} // namespace

BSTR SysAllocStringLen(const OLECHAR* text, UINT length)
{
  BYTE* block = static_cast<BYTE*>(CoTaskMemAlloc(sizeof(UINT) + (SIZE_T(length) + 1) * sizeof(OLECHAR)));
  if (!block)
    return nullptr;
  BSTR result = reinterpret_cast<BSTR>(block + sizeof(UINT));
  *Prefix(result) = length * UINT(sizeof(OLECHAR));
  // Copied by count, so embedded zeros survive and SysStringLen still reports the full length.
  // Null text gives zeroed room to fill in.
  if (text)
    memcpy(result, text, length * sizeof(OLECHAR));
  else
    memset(result, 0, length * sizeof(OLECHAR));
  result[length] = 0;
  return result;
}

BSTR SysAllocString(const OLECHAR* text)
{
  UINT length = 0;
  while (text && text[length])
    ++length;
  // Null text yields an allocated empty string, not null.
  return SysAllocStringLen(text, length);
}

void SysFreeString(BSTR text)
{
  if (text)
    CoTaskMemFree(Prefix(text));
}

UINT SysStringLen(BSTR text)
{
  return text ? *Prefix(text) / UINT(sizeof(OLECHAR)) : 0;
}

void VariantInit(VARIANTARG* variant)
{
  if (variant) {
    memset(variant, 0, sizeof *variant);
    variant->vt = VT_EMPTY;
  }
}

HRESULT VariantClear(VARIANTARG* variant)
{
  if (!variant)
    return E_INVALIDARG;
  if (variant->vt == VT_BSTR)
    SysFreeString(variant->bstrVal);
  // Back at VT_EMPTY, a second clear finds no string to free again.
  VariantInit(variant);
  return S_OK;
}
