// Wide texts in and out of the profile interfaces.
#pragma once

#include "wmf_interfaces.h"

#include <string>

// Copies a zero-terminated wide text of at most `limit` characters; false for NULL or longer.
bool WmfCopyText(const WCHAR* text, size_t limit, std::u16string* out);

// Hands a text out by the runtime's protocol: with a NULL buffer only the length (with the
// zero) is answered; a buffer too short gives ASF_E_BUFFERTOOSMALL and the length needed.
template <typename TLength>
HRESULT WmfAnswerText(const std::u16string& text, WCHAR* buffer, TLength* length)
{
  if (!length)
    return E_POINTER;
  size_t needed = text.size() + 1;
  if (needed > TLength(-1))
    return E_UNEXPECTED;
  if (!buffer) {
    *length = TLength(needed);
    return S_OK;
  }
  if (*length < needed) {
    *length = TLength(needed);
    return ASF_E_BUFFERTOOSMALL;
  }
  text.copy(buffer, text.size());
  buffer[text.size()] = 0;
  *length = TLength(needed);
  return S_OK;
}
