// IPv4 addresses between dotted text and a 32-bit number, first byte most significant.
#pragma once

#include "CString.h"

class UIpUtils {
public:
  static CString FormatIpAddress(unsigned long address);
  // Up to four decimal parts separated by '.', each giving its low 8 bits to one byte;
  // missing parts leave their bytes 0 and text after the fourth is ignored. 0 for null.
  static unsigned long ParseIpAddress(const char* text);
};
