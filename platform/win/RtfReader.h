// Reads RTF into paragraphs of formatted runs: the font table, bold, italic, underline, font
// and size, paragraph alignment, paragraph and line breaks, and text as bytes of the font's
// code page (\'hh) or as Unicode (\u). Groups and control words it does not know are
// skipped, so are pictures and other non-text destinations; an unbalanced or truncated
// stream gives the text read up to where it breaks off.
#pragma once

#include "RtfText.h"

#include <cstddef>

class RtfReader {
public:
  // Whether the bytes start as RTF does ("{\rtf").
  static bool IsRtf(const char* data, size_t size);
  static RtfText Read(const char* data, size_t size);
};
