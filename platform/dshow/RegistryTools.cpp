/*
 * Turns wide text and GUIDs into narrow strings and wraps the registry calls for text values and
 * whole key trees. Reading returns an empty string on failure, so a missing value looks like an
 * empty one, while writing and deleting return the registry's status.
 */
#include "RegistryTools.h"

#include "win_nls.h"

#include <cstring>

std::string NarrowText(LPCWSTR text)
{
  if (!text)
    return std::string();
  int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  // The size counts the terminator: 0 is a failure, 1 an empty text, and "abc" gives 4, cut back
  // to 3 below.
  if (size <= 1)
    return std::string();
  std::string narrow(size_t(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), size, nullptr, nullptr);
  narrow.resize(size_t(size - 1));
  return narrow;
}

std::string GuidText(REFGUID guid)
{
  char text[GUID_STRING_LENGTH];
  QzGuidToString(guid, text);
  return text;
}

std::string ClassKeyPath(REFGUID clsid)
{
  return "CLSID\\" + GuidText(clsid);
}

LONG SetTextValue(HKEY key, const char* name, const std::string& text)
{
  return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), DWORD(text.size() + 1));
}

std::string GetTextValue(HKEY key, const char* name)
{
  DWORD type = 0, size = 0;
  if (RegQueryValueEx(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ || size == 0)
    return std::string();
  std::vector<BYTE> text(size);
  if (RegQueryValueEx(key, name, nullptr, &type, text.data(), &size) != ERROR_SUCCESS)
    return std::string();
  // Stored text may lack a terminator, so the search for one stops at size.
  return std::string(reinterpret_cast<const char*>(text.data()), strnlen(reinterpret_cast<const char*>(text.data()), size));
}

LONG DeleteKeyTree(HKEY root, const std::string& path)
{
  HKEY key;
  LONG status = RegOpenKeyEx(root, path.c_str(), 0, KEY_READ, &key);
  if (status != ERROR_SUCCESS)
    return status;
  // Names are collected before anything is deleted, since deleting during enumeration would shift
  // the indices.
  std::vector<std::string> children;
  char name[256];
  DWORD size = sizeof name;
  for (DWORD i = 0; RegEnumKeyEx(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS; ++i) {
    children.push_back(name);
    // Each call overwrites size with the name's length, so the capacity is restored.
    size = sizeof name;
  }
  RegCloseKey(key);
  for (const std::string& child : children)
    DeleteKeyTree(root, path + "\\" + child);
  // RegDeleteKey refuses a key that still has subkeys, so the children go first.
  return RegDeleteKey(root, path.c_str());
}
