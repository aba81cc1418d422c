/*
 * Forwards to the C library, adding a null check to the comparisons, and edits text in place or
 * copies it to a length-prefixed form, in buffers the caller supplies.
 */
#include "UStringUtils.h"

#include <cstring>

void UStringUtils::strcpy(char* target, const char* source)
{
  std::strcpy(target, source);
}

char* UStringUtils::strncpy(char* target, const char* source, unsigned count)
{
  return std::strncpy(target, source, count);
}

char* UStringUtils::strcat(char* target, const char* source)
{
  return std::strcat(target, source);
}

char* UStringUtils::strncat(char* target, const char* source, unsigned count)
{
  return std::strncat(target, source, count);
}

int UStringUtils::strcmp(const char* a, const char* b)
{
  if (!a || !b)
    return -1;
  return std::strcmp(a, b);
}

int UStringUtils::strncmp(const char* a, const char* b, unsigned count)
{
  if (!a || !b)
    return -1;
  return std::strncmp(a, b, count);
}

unsigned long UStringUtils::strlen(const char* text)
{
  return std::strlen(text);
}

const char* UStringUtils::strstr(const char* text, const char* part)
{
  return std::strstr(text, part);
}

const char* UStringUtils::strchr(const char* text, char c)
{
  return std::strchr(text, c);
}

const char* UStringUtils::strrchr(const char* text, char c)
{
  return std::strrchr(text, c);
}

// Needs up to 256 bytes in out: a 300-byte text gives the count 255 and 255 bytes, with no
// terminator.
void UStringUtils::CtoPascal(unsigned char* out, const char* text)
{
  size_t length = std::strlen(text);
  if (length > 255)
    length = 255;
  out[0] = static_cast<unsigned char>(length);
  std::memcpy(out + 1, text, length);
}

// Needs one spare byte in text. In "abc", position -3 inserts in front and 10 appends.
void UStringUtils::InsertAt(char* text, short position, char c)
{
  size_t length = std::strlen(text);
  size_t at = position < 0 ? 0 : static_cast<size_t>(position);
  if (at > length)
    at = length;
  std::memmove(text + at + 1, text + at, length - at + 1);
  text[at] = c;
}

void UStringUtils::RemoveChar(char* text, char c)
{
  // Runs from the end, so the tail moved down has been searched already and adjacent matches are
  // not skipped; the count moved covers the terminator.
  for (size_t i = std::strlen(text); i-- > 0;)
    if (text[i] == c)
      std::memmove(text + i, text + i + 1, std::strlen(text + i));
}
