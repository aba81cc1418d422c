// Text handed to DirectShow, which takes UTF-16 names and paths.
#pragma once

#include <string>

// The UTF-16 form of a multibyte text; empty for NULL.
std::u16string ToWideString(const char* text);
