// The shell: opening documents and addresses.
#pragma once

#include "win_types.h"

#define SW_SHOW 5

#define SE_ERR_FNF 2
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_NOASSOC 31

// The verb "open" (or none) on an http or https address, or on a file or folder that
// exists, hands it to the desktop's handler for it; no program is ever started with the
// text as a command. Answers a value above 32 on success, else an SE_ERR_ code.
HINSTANCE ShellExecuteA(HWND window, LPCSTR verb, LPCSTR target, LPCSTR parameters, LPCSTR folder, INT show);
