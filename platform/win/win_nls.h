// Code-page conversion. The ANSI code page is UTF-8 here; wide strings are UTF-16.
#pragma once

#include "win_types.h"

#define CP_ACP 0
#define CP_UTF8 65001

// With a target size of 0 both answer the size needed, terminating zero included when the
// source length is -1. They answer 0 when the target is too small.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR target, int targetSize);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int length, LPSTR target, int targetSize,
                        LPCSTR defaultChar, LPBOOL usedDefaultChar);
