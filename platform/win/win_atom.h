// The global atom table: integer atoms and case-insensitive string atoms.
#pragma once

#include "win_types.h"

typedef WORD ATOM;

#define MAKEINTATOM(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))

// An integer atom (MAKEINTATOM of 1 to 0xBFFF, or "#n") is its own value; a string gets
// an atom from 0xC000 up, counted, shared by equal strings. 0 on failure.
ATOM GlobalAddAtom(LPCSTR name);
// 0 on success, else the atom.
ATOM GlobalDeleteAtom(ATOM atom);
