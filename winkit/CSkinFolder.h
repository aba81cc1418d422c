// The folder of the current skin, whose "skin.ini" keeps the window positions of that skin.
// The folder ends with its separator: "skin.ini" is appended to it as it stands.
#pragma once

#include "CBroadcaster.h"
#include "CIniProfile.h"
#include "CString.h"

class CSkinFolder : public CBroadcaster {
public:
  enum { kLoadSkin = 3950045, kSaveSkin = 3950046 };

  // The first live folder becomes sSkinFolder.
  explicit CSkinFolder(const char* folder);
  CSkinFolder(const CSkinFolder&) = delete;
  CSkinFolder& operator=(const CSkinFolder&) = delete;
  ~CSkinFolder() override;

  // Another folder makes every location reload from it (3950045); the same one does nothing.
  void SetFolder(const char* folder);
  CString& GetFolder() { return mFolder; }
  CIniProfile* GetIniFile() { return &mIniProfile; }

  static void LoadAll();
  static void SaveAll();

  static CSkinFolder* sSkinFolder;

private:
  void Assign(const char* folder);

  CIniProfile mIniProfile;
  CString mFolder;
};
