/*
 * Stores a program's settings as registry values under HKEY_CURRENT_USER, with one subkey per
 * section below a shared root. Reads go through QueryValue, which checks the stored type, and fall
 * back to the caller's default. Writes go through SetValue, where null data means delete. Both
 * open the section's key for the one call and close it again. The root comes from
 * SetProfileRegistryKey or, failing that, from the program's file name on first use, so the root
 * must be set before the first read or write for all values to share one place.
 */
#include "ProfileText.h"
#include "win_profile.h"
#include "win_kernel.h"
#include "win_registry.h"

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

std::mutex sKeyLock;
// Guarded by sKeyLock; empty until SetProfileRegistryKey or the first SectionKey call fills it.
std::string sProfileKey;

std::string ProgramName()
{
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH)
    return "Application";
  std::string name(path, length);
  name = name.substr(name.rfind('/') + 1);
  size_t dot = name.rfind('.');
  // "/opt/Tool.bin" gives "Tool", while a name whose only dot leads it, such as ".tool", stays
  // whole.
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string SectionKey(LPCSTR section)
{
  std::lock_guard<std::mutex> lock(sKeyLock);
  if (sProfileKey.empty())
    sProfileKey = "Software\\" + ProgramName();
  return sProfileKey + "\\" + section;
}

// The section's key, created for writing; NULL when it cannot be had.
HKEY OpenSection(LPCSTR section, bool create)
{
  // A backslash would reach into a nested key, so such a section name is refused, as is an empty
  // one.
  if (!section || !*section || std::strchr(section, '\\'))
    return nullptr;
  HKEY key = nullptr;
  std::string path = SectionKey(section);
  LONG result = create ? RegCreateKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                        KEY_WRITE, nullptr, &key, nullptr)
                       : RegOpenKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key);
  return result == ERROR_SUCCESS ? key : nullptr;
}

// The value's bytes when it exists with the given type.
bool QueryValue(LPCSTR section, LPCSTR key, DWORD wantedType, std::vector<BYTE>& data)
{
  HKEY sectionKey = key ? OpenSection(section, false) : nullptr;
  if (!sectionKey)
    return false;
  DWORD type = 0;
  DWORD size = 0;
  LONG result = RegQueryValueEx(sectionKey, key, nullptr, &type, nullptr, &size);
  if (result == ERROR_SUCCESS && type == wantedType) {
    data.resize(size);
    result = RegQueryValueEx(sectionKey, key, nullptr, &type, data.data(), &size);
    // The second query may report fewer bytes than the first, so the buffer follows the size it
    // gives.
    data.resize(size);
  }
  RegCloseKey(sectionKey);
  return result == ERROR_SUCCESS && type == wantedType;
}

BOOL SetValue(LPCSTR section, LPCSTR key, DWORD type, const BYTE* data, DWORD size)
{
  HKEY sectionKey = key ? OpenSection(section, true) : nullptr;
  if (!sectionKey)
    return FALSE;
  LONG result = data ? RegSetValueEx(sectionKey, key, 0, type, data, size) : RegDeleteValue(sectionKey, key);
  RegCloseKey(sectionKey);
  // Deleting a value that does not exist counts as success.
  return result == ERROR_SUCCESS || (!data && result == ERROR_FILE_NOT_FOUND) ? TRUE : FALSE;
}

} // namespace

void SetProfileRegistryKey(LPCSTR company, LPCSTR application)
{
  std::string name = application && *application ? application : ProgramName();
  std::lock_guard<std::mutex> lock(sKeyLock);
  sProfileKey = company && *company ? "Software\\" + std::string(company) + "\\" + name : "Software\\" + name;
}

DWORD GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, DWORD size)
{
  if (!buffer || size == 0)
    return 0;
  std::vector<BYTE> data;
  std::string text;
  // The stored bytes need not end with a zero, so strnlen stops at the data's size.
  if (QueryValue(section, key, REG_SZ, data))
    text.assign(reinterpret_cast<const char*>(data.data()),
                strnlen(reinterpret_cast<const char*>(data.data()), data.size()));
  else
    text = defaultText ? defaultText : "";
  return CopyTextToBuffer(text, buffer, size);
}

UINT GetProfileInt(LPCSTR section, LPCSTR key, INT defaultValue)
{
  std::vector<BYTE> data;
  if (!QueryValue(section, key, REG_DWORD, data) || data.size() != sizeof(DWORD))
    return UINT(defaultValue);
  DWORD value;
  std::memcpy(&value, data.data(), sizeof value);
  return value;
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR text)
{
  // A null text deletes the value; otherwise the zero is stored too, so "abc" takes 4 bytes.
  return SetValue(section, key, REG_SZ, reinterpret_cast<const BYTE*>(text), text ? DWORD(std::strlen(text) + 1) : 0);
}

BOOL WriteProfileInt(LPCSTR section, LPCSTR key, INT value)
{
  DWORD number = DWORD(value);
  return SetValue(section, key, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
}
