// The catalogue with the Windows Media system profiles of versions 4, 7, 8 and 9, read from
// the runtime's profile manager when the runtime is installed.
#pragma once

#include "CDirectShowSystem.h"
#include "wmsdk.h"

#include <memory>

class CWmvCoreLibrary;

class CWindowsMediaSystem : public CDirectShowSystem {
public:
  CWindowsMediaSystem();
  ~CWindowsMediaSystem() override;

private:
  void PopulateWmvProfiles();
  void PopulateWmvProfile(IWMProfileManager* manager, IWMProfileManager2* manager2, WMT_VERSION version,
                          unsigned short shortVersion);
  void QueryProfiles(IWMProfileManager* manager, unsigned short shortVersion);

  std::unique_ptr<CWmvCoreLibrary> mLibrary;
};
