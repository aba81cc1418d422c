// Registry helpers shared by filter and class registration.
#pragma once

#include "dshow.h"
#include "win_registry.h"

#include <string>
#include <vector>

std::string NarrowText(LPCWSTR text);
std::string GuidText(REFGUID guid);
// "CLSID\{...}": the key of a class under HKEY_CLASSES_ROOT.
std::string ClassKeyPath(REFGUID clsid);
LONG SetTextValue(HKEY key, const char* name, const std::string& text);
// The text of a REG_SZ value, or an empty text.
std::string GetTextValue(HKEY key, const char* name);
// Deletes a key with everything below it.
LONG DeleteKeyTree(HKEY root, const std::string& path);
