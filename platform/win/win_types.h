// Base types of the Windows API with their 32-bit Windows widths, on 64-bit Linux.
#pragma once

#include <cstddef>
#include <cstdint>

// Fixes the width of each integer name by building it on the exact-width standard types, because
// plain long is 64 bits on 64-bit Linux while LONG and DWORD must stay at 32. Message arguments,
// results and handles are pointer-wide instead, so a pointer cast to LPARAM survives, whereas one
// stored in a DWORD loses its upper half.
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t INT;
typedef uint32_t UINT;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef char CHAR;
typedef unsigned char UCHAR;
typedef int BOOL;
typedef BYTE BOOLEAN;
typedef float FLOAT;
typedef void VOID;
typedef void* PVOID;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BYTE* LPBYTE;
typedef DWORD* LPDWORD;
typedef LONG* LPLONG;
typedef BOOL* LPBOOL;

// wchar_t has 32 bits on Linux, so wide literals need the u"" prefix, not L"".
typedef char16_t WCHAR;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef char TCHAR;
typedef LPSTR LPTSTR;
typedef LPCSTR LPCTSTR;

typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;
typedef ULONG_PTR SIZE_T;
typedef int32_t HRESULT;

// Handles are opaque pointers; each kind is its own type.
#define DECLARE_HANDLE(name) \
  struct name##__;           \
  typedef struct name##__* name
typedef void* HANDLE;
// Passing an HWND as an HINSTANCE fails to compile, yet either converts implicitly to HANDLE.
DECLARE_HANDLE(HWND);
DECLARE_HANDLE(HINSTANCE);
typedef HINSTANCE HMODULE;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Linux paths run to 4096 bytes; path buffers are sized for them.
#define MAX_PATH 4096

#define MAKEWORD(a, b) ((WORD)(((BYTE)(a)) | ((WORD)((BYTE)(b))) << 8))
// Widening to DWORD before the shift keeps a high word of 0x8000 or more from overflowing int.
// MAKELONG(5, -1) gives 0xFFFF0005.
#define MAKELONG(a, b) ((LONG)(((WORD)(a)) | ((DWORD)((WORD)(b))) << 16))
#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
// The result is unsigned: a packed -1 comes back as 65535 until cast to SHORT.
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)(((DWORD_PTR)(w)) & 0xff))
#define HIBYTE(w) ((BYTE)((((DWORD_PTR)(w)) >> 8) & 0xff))

static_assert(sizeof(DWORD) == 4 && sizeof(LONG) == 4 && sizeof(WORD) == 2, "Windows widths");
static_assert(sizeof(WPARAM) == sizeof(void*) && sizeof(LPARAM) == sizeof(void*), "pointer-wide arguments");
