// An INI file read through the profile functions: its section names, each section's keys,
// each value as text and as a number, then one value written back into it.
#include "FuzzInput.h"
#include "windows.h"

#include <cstring>
#include <vector>

namespace {

// The zero-separated names a null section or key lists.
std::vector<std::string> Names(const char* section, const std::string& path)
{
  std::vector<char> buffer(4096);
  DWORD length = GetPrivateProfileStringA(section, nullptr, "", buffer.data(), DWORD(buffer.size()), path.c_str());
  std::vector<std::string> names;
  for (DWORD at = 0; at < length && buffer[at];) {
    names.emplace_back(buffer.data() + at);
    at += DWORD(names.back().size()) + 1;
  }
  return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static const std::string path = FuzzPath("settings.ini");
  if (!WriteFuzzFile(path, data, size))
    return 0;
  for (const std::string& section : Names(nullptr, path))
    for (const std::string& key : Names(section.c_str(), path)) {
      char value[64];
      GetPrivateProfileStringA(section.c_str(), key.c_str(), "", value, sizeof(value), path.c_str());
      GetPrivateProfileIntA(section.c_str(), key.c_str(), -1, path.c_str());
    }
  WritePrivateProfileStringA("Fuzz", "Key", "Value", path.c_str());
  return 0;
}
