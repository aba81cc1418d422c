// Clipboard formats: a registered format is a number from 0xC000 up, the same for every
// registration of the same name (the case does not count).
#pragma once

#include "win_types.h"

typedef WORD CLIPFORMAT;

// 0 for an empty name.
UINT RegisterClipboardFormat(LPCSTR name);
