// Globally unique identifiers: classes, interfaces, formats.
#pragma once

#include "win_types.h"

#include <cstring>

typedef struct _GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
} GUID;
typedef GUID IID;
typedef GUID CLSID;
typedef GUID* LPGUID;
typedef IID* LPIID;
typedef CLSID* LPCLSID;
typedef const GUID& REFGUID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;

typedef WCHAR OLECHAR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;

static_assert(sizeof(GUID) == 16, "GUID layout");

inline bool IsEqualGUID(REFGUID a, REFGUID b)
{
  return memcmp(&a, &b, sizeof(GUID)) == 0;
}
#define IsEqualIID(a, b) IsEqualGUID(a, b)
#define IsEqualCLSID(a, b) IsEqualGUID(a, b)
inline bool operator==(REFGUID a, REFGUID b)
{
  return IsEqualGUID(a, b);
}
inline bool operator!=(REFGUID a, REFGUID b)
{
  return !IsEqualGUID(a, b);
}
// An order, so identifiers can key sorted containers.
inline bool operator<(REFGUID a, REFGUID b)
{
  return memcmp(&a, &b, sizeof(GUID)) < 0;
}

// One definition in every library that includes it, so no library has to own the constant.
#define DEFINE_GUID(name, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8) \
  inline constexpr GUID name = {l, w1, w2, {b1, b2, b3, b4, b5, b6, b7, b8}}

DEFINE_GUID(GUID_NULL, 0x00000000, 0x0000, 0x0000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00);
#define IID_NULL GUID_NULL
#define CLSID_NULL GUID_NULL

// The text form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}": 38 characters and a zero.
#define GUID_STRING_LENGTH 39

// Writes the text form and answers the characters written with the zero, or 0 when the
// buffer is too small.
int StringFromGUID2(REFGUID guid, LPOLESTR text, int size);
// NOERROR, or CO_E_CLASSSTRING for text that is not exactly a braced identifier.
HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid);
// S_OK, or E_INVALIDARG for text that is not exactly a braced identifier.
HRESULT IIDFromString(LPCOLESTR text, LPIID iid);

// The same forms in UTF-8, for registry key names and messages.
void QzGuidToString(REFGUID guid, char text[GUID_STRING_LENGTH]);
BOOL QzGuidFromString(const char* text, GUID* guid);
