/*
 * Converts text from the system's ANSI code page to UTF-16 in two calls, measuring first.
 */
#include "UWideString.h"

#include "windows.h"

std::u16string ToWideString(const char* text)
{
  if (!text)
    return std::u16string();
  // The length includes the terminator: "abc" gives 4, cut to 3 below; 0 means failure.
  int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (length <= 1)
    return std::u16string();
  std::u16string wide(size_t(length), u'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
  wide.resize(size_t(length - 1));
  return wide;
}
