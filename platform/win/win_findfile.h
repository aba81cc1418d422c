// Folder listing with wildcards, and folder creation.
#pragma once

#include "win_kernel.h"
#include "win_types.h"

// Set with FILE_ATTRIBUTE_DIRECTORY on a link to a folder, so scans can leave it alone.
#define FILE_ATTRIBUTE_REPARSE_POINT 0x00000400

typedef struct _WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];
  CHAR cAlternateFileName[14];
} WIN32_FIND_DATAA, *PWIN32_FIND_DATAA, *LPWIN32_FIND_DATAA;

// The pattern is a folder, '/' (or '\\'), then a name with '*' and '?' that matches without
// regard to case; "x.*" also matches "x", and a pattern ending in "." names without a dot.
// Entries come in the order the file system lists them, "." and ".." included. No match
// answers INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND, a missing folder ERROR_PATH_NOT_FOUND.
HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data);
// FALSE with ERROR_NO_MORE_FILES after the last entry.
BOOL FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA data);
BOOL FindClose(HANDLE find);

// Creates one folder; ERROR_ALREADY_EXISTS when the name is taken, ERROR_PATH_NOT_FOUND
// when its parent is missing.
BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES security);
