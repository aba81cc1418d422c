// Settings: INI files (the private profile) and the application's profile.
#pragma once

#include "win_types.h"

// INI files. Section and key names compare without regard to case; a value is the text
// after '=' with surrounding blanks and one pair of enclosing quotes removed. The file is
// outside input: any bytes read back stay within the caller's buffer, and a line that is
// not "[section]" or "key=value" is kept as it is and never matches.

// Copies the value, or the default when the key is missing, cut to size - 1 bytes (never
// inside a UTF-8 sequence), and answers the bytes copied. A null key lists the section's
// keys and a null section the file's sections, each ending with a zero, the list with two.
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, DWORD size,
                               LPCSTR fileName);
// The value's leading decimal number with its sign, as an unsigned 32-bit number; a value
// that does not begin with a number is 0, a missing key gives the default.
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);
// Sets a value, creating the file and the section when needed; a null text removes the
// key and a null key the whole section. The file is replaced whole, so a failed write
// leaves the previous one. Names or values that would break the file's lines are refused.
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR text, LPCSTR fileName);

// The application's profile: values under HKEY_CURRENT_USER\Software\<company>\<application>,
// one key per section. Until the application names its key the profile is
// Software\<program file's name>.
void SetProfileRegistryKey(LPCSTR company, LPCSTR application);
// A text value (REG_SZ) cut to size - 1 bytes; the default when the value is missing or not
// a text. Answers the bytes copied.
DWORD GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, DWORD size);
// A number (REG_DWORD); the default when the value is missing or not a number.
UINT GetProfileInt(LPCSTR section, LPCSTR key, INT defaultValue);
// A null text removes the value.
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR text);
BOOL WriteProfileInt(LPCSTR section, LPCSTR key, INT value);
