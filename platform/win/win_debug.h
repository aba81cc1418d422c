// Text for a debugger: written to the standard error stream, the nearest thing here.
#pragma once

#include "win_types.h"

void OutputDebugStringA(LPCSTR text);
