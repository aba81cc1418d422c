/*
 * Formatting shifts each byte out from the top; parsing walks the text from shift 24 down to 0, so
 * "1.2" gives 0x01020000.
 */
#include "UIpUtils.h"

#include <cstdlib>
#include <cstring>

CString UIpUtils::FormatIpAddress(unsigned long address)
{
  CString text;
  text.Format("%d.%d.%d.%d", int((address >> 24) & 0xFF), int((address >> 16) & 0xFF), int((address >> 8) & 0xFF),
              int(address & 0xFF));
  return text;
}

unsigned long UIpUtils::ParseIpAddress(const char* text)
{
  if (!text)
    return 0;
  unsigned long address = 0;
  const char* part = text;
  for (int shift = 24; shift >= 0; shift -= 8) {
    // A part above 255 wraps: 300 gives 44.
    address |= (static_cast<unsigned long>(std::strtol(part, nullptr, 10)) & 0xFF) << shift;
    part = std::strchr(part, '.');
    if (!part)
      break;
    ++part;
  }
  return address;
}
