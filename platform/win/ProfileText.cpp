/*
 * Cuts UTF-8 text to a byte limit without splitting a character.
 */
#include "ProfileText.h"

#include <cstring>

size_t CutTextLength(const std::string& text, size_t limit)
{
  if (text.size() <= limit)
    return text.size();
  // For "aé" and limit 2, text[2] is a continuation byte, so the length drops to 1.
  size_t length = limit;
  while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
    --length;
  return length;
}

DWORD CopyTextToBuffer(const std::string& text, LPSTR buffer, DWORD size)
{
  size_t length = CutTextLength(text, size - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = 0;
  return DWORD(length);
}
