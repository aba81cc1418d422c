// Global memory blocks: the movable blocks that streams on memory and the clipboard hand
// around by handle.
#pragma once

#include "win_error.h"
#include "win_types.h"

typedef HANDLE HGLOBAL;

#define NO_ERROR 0
#define ERROR_NOT_LOCKED 158

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// A fixed block's handle is its address; a movable block is reached through GlobalLock.
// A handle that is not a live block fails with ERROR_INVALID_HANDLE.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// Resizes an unlocked movable block (GMEM_ZEROINIT clears the added bytes); a fixed or
// locked block keeps its place and can only shrink.
HGLOBAL GlobalReAlloc(HGLOBAL memory, SIZE_T bytes, UINT flags);
LPVOID GlobalLock(HGLOBAL memory);
// TRUE while the block stays locked; FALSE with NO_ERROR once the last lock is gone.
BOOL GlobalUnlock(HGLOBAL memory);
SIZE_T GlobalSize(HGLOBAL memory);
// NULL when freed; the handle itself when it was not a live block.
HGLOBAL GlobalFree(HGLOBAL memory);
