// The path of an INI file that settings are read from and written to.
#pragma once

#include "CString.h"

class CIniProfile {
public:
  CIniProfile() = default;
  CIniProfile(const CIniProfile& other) = default;
  CIniProfile& operator=(const CIniProfile& other) = default;
  virtual ~CIniProfile() = default;

  void SetIniFile(const char* path) { mIniFile = path; }
  CString& GetInitFile() { return mIniFile; }

private:
  CString mIniFile;
};
