/*
 * Converts identifiers between their binary layout and the braced 38-character text, in narrow and
 * wide characters. Formatting lays the fields out in text order and prints them once in narrow
 * form, which the wide variant then widens. Parsing is one template behind three entry points,
 * which differ in character type and in how they report failure. No state is kept between calls.
 */
#include "com_guid.h"

#include "com_error.h"

#include <cstdio>

namespace {

// The bytes of the text form in order: Data1, Data2, Data3, then Data4.
void GuidBytes(REFGUID guid, BYTE bytes[16])
{
  // Shifting takes the high byte first whatever the machine's byte order: Data1 0x12345678 gives
  // 12, 34, 56, 78.
  for (int i = 0; i < 4; ++i)
    bytes[i] = BYTE(guid.Data1 >> (24 - 8 * i));
  bytes[4] = BYTE(guid.Data2 >> 8);
  bytes[5] = BYTE(guid.Data2);
  bytes[6] = BYTE(guid.Data3 >> 8);
  bytes[7] = BYTE(guid.Data3);
  for (int i = 0; i < 8; ++i)
    bytes[8 + i] = guid.Data4[i];
}

int HexDigit(unsigned c)
{
  if (c >= '0' && c <= '9')
    return int(c - '0');
  if (c >= 'a' && c <= 'f')
    return int(c - 'a' + 10);
  if (c >= 'A' && c <= 'F')
    return int(c - 'A' + 10);
  return -1;
}

// Positions of the dashes in the braced form; every other inner character is a digit.
bool IsDash(int i)
{
  return i == 9 || i == 14 || i == 19 || i == 24;
}

template <typename Char>
bool ParseGuid(const Char* text, GUID* guid)
{
  if (!text || !guid)
    return false;
  BYTE bytes[16];
  int count = 0;
  for (int i = 0; i < GUID_STRING_LENGTH - 1; ++i) {
    unsigned c = unsigned(text[i]);
    if (c == 0)
      return false;
    if (i == 0 || i == GUID_STRING_LENGTH - 2) {
      if (c != (i == 0 ? '{' : '}'))
        return false;
    } else if (IsDash(i)) {
      if (c != '-')
        return false;
    } else {
      // Digits go in pairs, and each group between dashes has an even count, so a pair never
      // straddles a dash. c is nonzero here, so the second read goes no further than the
      // terminator.
      int high = HexDigit(c), low = HexDigit(unsigned(text[++i]));
      if (high < 0 || low < 0)
        return false;
      bytes[count++] = BYTE(high << 4 | low);
    }
  }
  if (text[GUID_STRING_LENGTH - 1] != 0)
    return false;
  // Written only once the whole text has passed, so a failed parse leaves *guid untouched.
  guid->Data1 = DWORD(bytes[0]) << 24 | DWORD(bytes[1]) << 16 | DWORD(bytes[2]) << 8 | bytes[3];
  guid->Data2 = WORD(bytes[4] << 8 | bytes[5]);
  guid->Data3 = WORD(bytes[6] << 8 | bytes[7]);
  for (int i = 0; i < 8; ++i)
    guid->Data4[i] = bytes[8 + i];
  return true;
}

} // namespace

void QzGuidToString(REFGUID guid, char text[GUID_STRING_LENGTH])
{
  BYTE b[16];
  GuidBytes(guid, b);
  snprintf(text, GUID_STRING_LENGTH, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", b[0],
           b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
}

BOOL QzGuidFromString(const char* text, GUID* guid)
{
  return ParseGuid(text, guid);
}

int StringFromGUID2(REFGUID guid, LPOLESTR text, int size)
{
  if (!text || size < GUID_STRING_LENGTH)
    return 0;
  char narrow[GUID_STRING_LENGTH];
  QzGuidToString(guid, narrow);
  for (int i = 0; i < GUID_STRING_LENGTH; ++i)
    text[i] = OLECHAR(narrow[i]);
  return GUID_STRING_LENGTH;
}

HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid)
{
  // A missing output is told apart from malformed text; null text fails in ParseGuid and gives
  // CO_E_CLASSSTRING.
  if (!clsid)
    return E_INVALIDARG;
  return ParseGuid(text, clsid) ? NOERROR : CO_E_CLASSSTRING;
}

HRESULT IIDFromString(LPCOLESTR text, LPIID iid)
{
  return ParseGuid(text, iid) ? S_OK : E_INVALIDARG;
}
