// A registry store file of the current user read through the profile functions of the
// application's key, then walked key by key and value by value.
#include "FuzzInput.h"
#include "windows.h"

#include <cstdlib>
#include <sys/stat.h>

namespace {

const char* const kSections[] = {"Settings", "Recent File List", "Export"};
// Used twice: as entry names within the sections above, and as the value names that Walk asks for
// in each key it visits.
const char* const kKeys[] = {"Folder", "Width", "File1"};

void Walk(HKEY key, int depth)
{
  char name[256];
  for (const char* valueName : kKeys) {
    BYTE value[64];
    // The size is the buffer's capacity going in and the data's length coming out, so it is set
    // afresh for each name.
    DWORD type = 0, valueSize = sizeof(value);
    RegQueryValueEx(key, valueName, nullptr, &type, value, &valueSize);
  }
  // The depth limit stops the enumeration, not the value queries: a key at depth 8 still has its
  // values read, but its subkeys are not visited.
  for (DWORD index = 0; depth < 8; ++index) {
    DWORD nameSize = sizeof(name);
    // Any failure ends the loop, whether the subkeys have run out or a name does not fit the 256
    // bytes.
    if (RegEnumKeyEx(key, index, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    HKEY subKey = nullptr;
    if (RegOpenKeyEx(key, name, 0, KEY_READ, &subKey) == ERROR_SUCCESS) {
      Walk(subKey, depth + 1);
      RegCloseKey(subKey);
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  static const std::string folder = FuzzPath("registry");
  mkdir(folder.c_str(), 0700);
  // Must be set before the first input, because the path of the store file is built from this
  // variable.
  setenv("QZ_REGISTRY_DIR", folder.c_str(), 1);
  SetProfileRegistryKey("Quorvane", "Pictavo");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static const std::string path = std::string(getenv("QZ_REGISTRY_DIR")) + "/HKEY_CURRENT_USER.reg";
  if (!WriteFuzzFile(path, data, size))
    return 0;
  for (const char* section : kSections)
    for (const char* key : kKeys) {
      char text[64];
      GetProfileString(section, key, "", text, sizeof(text));
      GetProfileInt(section, key, -1);
    }
  Walk(HKEY_CURRENT_USER, 0);
  return 0;
}
