/*
 * Converts between UTF-8 and UTF-16, whatever code page or flags the caller names. Each call turns
 * the input into code points one at a time, builds the whole result in a temporary string and
 * leaves it to Deliver to report the size or copy it. Malformed input becomes U+FFFD and does not
 * make the call fail.
 */
#include "win_nls.h"

#include <string>

namespace {

// Decodes one UTF-8 sequence at text[i]; a malformed byte decodes as U+FFFD and is skipped alone.
char32_t DecodeUtf8(const unsigned char* text, size_t length, size_t& i)
{
  unsigned char c = text[i++];
  if (c < 0x80)
    return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0 || i + extra > length)
    return 0xFFFD;
  // Masks off the length bits of the lead byte. For C3 A9, 0xC3 & 0x1F is 3, and 3 << 6 | 0x29
  // gives 0xE9.
  char32_t code = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if ((text[i + k] & 0xC0) != 0x80)
      return 0xFFFD;
    code = (code << 6) | (text[i + k] & 0x3F);
  }
  // i moves only after every continuation byte has passed, so after a bad one decoding resumes
  // right behind the lead byte.
  i += extra;
  return code > 0x10FFFF ? 0xFFFD : code;
}

void EncodeUtf8(char32_t code, std::string& out)
{
  if (code < 0x80) {
    out += char(code);
  } else if (code < 0x800) {
    out += char(0xC0 | (code >> 6));
    out += char(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += char(0xE0 | (code >> 12));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  } else {
    out += char(0xF0 | (code >> 18));
    out += char(0x80 | ((code >> 12) & 0x3F));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  }
}

template <typename T>
size_t LengthOf(const T* text, int length)
{
  if (length >= 0)
    return size_t(length);
  size_t n = 0;
  while (text[n])
    ++n;
  return n + 1;  // the terminating zero is converted too
}

// A target size of 0 asks for the length needed. A target that is too small gets nothing and the
// answer is 0, never a partial text.
template <typename T, typename S>
int Deliver(const S& converted, T* target, int targetSize)
{
  if (targetSize == 0)
    return int(converted.size());
  if (!target || size_t(targetSize) < converted.size())
    return 0;
  for (size_t i = 0; i < converted.size(); ++i)
    target[i] = T(converted[i]);
  return int(converted.size());
}

}  // namespace

int MultiByteToWideChar(UINT, DWORD, LPCSTR text, int length, LPWSTR target, int targetSize)
{
  if (!text || targetSize < 0)
    return 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  size_t n = LengthOf(text, length);
  std::u16string wide;
  for (size_t i = 0; i < n;) {
    char32_t code = DecodeUtf8(bytes, n, i);
    if (code >= 0x10000) {
      // U+1F600 less 0x10000 is 0xF600, which splits into 0xD83D and 0xDE00.
      code -= 0x10000;
      wide += char16_t(0xD800 | (code >> 10));
      wide += char16_t(0xDC00 | (code & 0x3FF));
    } else {
      wide += char16_t(code);
    }
  }
  return Deliver(wide, target, targetSize);
}

int WideCharToMultiByte(UINT, DWORD, LPCWSTR text, int length, LPSTR target, int targetSize, LPCSTR,
                        LPBOOL usedDefaultChar)
{
  if (usedDefaultChar)
    *usedDefaultChar = FALSE;
  if (!text || targetSize < 0)
    return 0;
  size_t n = LengthOf(text, length);
  std::string bytes;
  for (size_t i = 0; i < n; ++i) {
    char32_t code = text[i];
    // A high half takes in the low half after it and steps over it; a half without its partner
    // becomes U+FFFD.
    if (code >= 0xD800 && code < 0xDC00 && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
      code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
    else if (code >= 0xD800 && code < 0xE000)
      code = 0xFFFD;
    EncodeUtf8(code, bytes);
  }
  return Deliver(bytes, target, targetSize);
}
