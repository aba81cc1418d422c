/*
 * Writes debug text to stderr without adding a newline; null writes nothing.
 */
#include "win_debug.h"

#include <cstdio>

void OutputDebugStringA(LPCSTR text)
{
  if (text)
    std::fputs(text, stderr);
}
