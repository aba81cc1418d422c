#include "CRegistry.h"

#include "windows.h"

#include <cstdio>
#include <vector>

CRegistry::CRegistry(const char* section, const char* key, CIniProfile* ini) : mIni(ini), mSection(section), mKey(key)
{
}

CString CRegistry::GetTextValue(const char* defaultText)
{
  if (mIni) {
    char buffer[1024];
    GetPrivateProfileStringA(mSection, mKey, defaultText, buffer, sizeof buffer, mIni->GetInitFile());
    return CString(buffer);
  }
  // The profile's texts have no length limit: the buffer grows until the whole text fits
  // with room to spare for a UTF-8 sequence the copy could not split.
  std::vector<char> buffer(1024);
  for (;;) {
    DWORD length = GetProfileString(mSection, mKey, defaultText, buffer.data(), DWORD(buffer.size()));
    if (length + 4 < buffer.size())
      return CString(buffer.data(), int(length));
    buffer.resize(buffer.size() * 2);
  }
}

unsigned long CRegistry::GetValue(unsigned long defaultValue)
{
  if (mIni)
    return GetPrivateProfileIntA(mSection, mKey, INT(defaultValue), mIni->GetInitFile());
  return GetProfileInt(mSection, mKey, INT(defaultValue));
}

void CRegistry::SetTextValue(const char* text)
{
  if (mIni)
    WritePrivateProfileStringA(mSection, mKey, text, mIni->GetInitFile());
  else
    WriteProfileString(mSection, mKey, text);
}

void CRegistry::SetValue(unsigned long value)
{
  if (mIni) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", INT(value));
    WritePrivateProfileStringA(mSection, mKey, text, mIni->GetInitFile());
  } else {
    WriteProfileInt(mSection, mKey, INT(value));
  }
}
