// The registry: one per-user store, a file per root key, every change written atomically.
// QZ_REGISTRY_DIR names the store's folder (tests point it at a temporary one); otherwise
// it is $XDG_CONFIG_HOME/qzregistry, with ~/.config when XDG_CONFIG_HOME is unset.
#pragma once

#include "win_types.h"
#include "win_error.h"

DECLARE_HANDLE(HKEY);
typedef HKEY* PHKEY;
typedef DWORD REGSAM;
struct _SECURITY_ATTRIBUTES;
struct _FILETIME;

#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)((LONG)0x80000000))
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)((LONG)0x80000001))
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)((LONG)0x80000002))
#define HKEY_USERS ((HKEY)(ULONG_PTR)((LONG)0x80000003))

#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_ALL_ACCESS 0xF003F

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_MULTI_SZ 7

#define REG_OPTION_NON_VOLATILE 0
#define REG_CREATED_NEW_KEY 1
#define REG_OPENED_EXISTING_KEY 2

// Key names are compared without regard to ASCII case, as the platform does; a key name
// holds at most 255 bytes and no backslash, which separates the names of a path.
LONG RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, REGSAM access,
                    struct _SECURITY_ATTRIBUTES* security, PHKEY result, LPDWORD disposition);
LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);
LONG RegCloseKey(HKEY key);
// A key that still has subkeys is not deleted (ERROR_ACCESS_DENIED).
LONG RegDeleteKey(HKEY key, LPCSTR subKey);
// A NULL or empty value name is the key's default value. A REG_SZ value is stored with its
// terminating zero, added when the data lacks it, so a reader always gets a terminated text.
LONG RegSetValueEx(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LONG RegQueryValueEx(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
LONG RegDeleteValue(HKEY key, LPCSTR valueName);
// Subkeys come in the order of their names; nameSize counts the buffer in and the name's
// length without its zero out. The class and the time of the last write are not kept.
LONG RegEnumKeyEx(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD reserved, LPSTR keyClass,
                  LPDWORD classSize, struct _FILETIME* lastWriteTime);
