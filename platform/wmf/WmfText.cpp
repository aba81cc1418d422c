/*
 * Measures the text first, so out is left untouched when it is refused.
 */
#include "WmfText.h"

bool WmfCopyText(const WCHAR* text, size_t limit, std::u16string* out)
{
  if (!text)
    return false;
  size_t length = 0;
  while (text[length]) {
    if (++length > limit)
      return false;
  }
  out->assign(text, length);
  return true;
}
