// One (section, key) setting, in the application's profile or, with an INI profile, in
// that INI file.
#pragma once

#include "CIniProfile.h"
#include "CString.h"

class CRegistry {
public:
  // A null profile means the application's profile; the profile is not owned.
  CRegistry(const char* section, const char* key, CIniProfile* ini = nullptr);
  CRegistry(const CRegistry& other) = default;
  CRegistry& operator=(const CRegistry& other) = default;
  virtual ~CRegistry() = default;

  void SetSection(const char* section) { mSection = section; }
  void SetKey(const char* key) { mKey = key; }
  void SetIniFile(CIniProfile* ini) { mIni = ini; }

  // From an INI file at most 1023 characters; longer values are cut.
  virtual CString GetTextValue(const char* defaultText);
  virtual unsigned long GetValue(unsigned long defaultValue);
  virtual void SetTextValue(const char* text);
  // INI files hold the value as signed decimal text, so 4294967295 is written as "-1".
  virtual void SetValue(unsigned long value);

private:
  CIniProfile* mIni;
  CString mSection;
  CString mKey;
};
