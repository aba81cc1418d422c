// Automation strings (length-prefixed, task memory) and the variant that carries a property
// value, as property bags read them.
#pragma once

#include "com_guid.h"

typedef OLECHAR* BSTR;
typedef unsigned short VARTYPE;

enum VARENUM { VT_EMPTY = 0, VT_NULL = 1, VT_I2 = 2, VT_I4 = 3, VT_BSTR = 8, VT_BOOL = 11, VT_UI4 = 19 };

typedef short VARIANT_BOOL;
#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

struct VARIANT {
  VARTYPE vt;
  WORD wReserved1;
  WORD wReserved2;
  WORD wReserved3;
  union {
    LONG lVal;
    SHORT iVal;
    ULONG ulVal;
    VARIANT_BOOL boolVal;
    BSTR bstrVal;
    LONGLONG llVal;
  };
};
typedef VARIANT VARIANTARG;

// NULL text gives an empty string; NULL only when memory runs out.
BSTR SysAllocString(const OLECHAR* text);
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);

void VariantInit(VARIANTARG* variant);
// Frees what the variant owns and leaves it empty.
HRESULT VariantClear(VARIANTARG* variant);
