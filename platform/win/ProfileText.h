// Handing stored texts to callers' buffers.
#pragma once

#include "win_types.h"

#include <string>

// The length of text cut to at most limit bytes, moved back so it ends between UTF-8 sequences.
size_t CutTextLength(const std::string& text, size_t limit);
// Copies text cut to size - 1 bytes and its zero into a buffer of size bytes (size > 0);
// answers the bytes copied without the zero.
DWORD CopyTextToBuffer(const std::string& text, LPSTR buffer, DWORD size);
