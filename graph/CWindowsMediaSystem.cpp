/*
 * Fills the catalogue while it is constructed: the library class finds the runtime's entry point,
 * that makes a profile manager, and the manager is asked for one version's profiles after another.
 * Each loaded profile becomes a catalogue entry. If any step up to the manager fails, no profiles
 * are added and construction still succeeds.
 */
#include "CWindowsMediaSystem.h"

#include "CLibrary.h"
#include "CWmProfile.h"

// The runtime's module, with its entry point looked up once.
class CWmvCoreLibrary : public CLibrary {
public:
  CWmvCoreLibrary() : CLibrary("wmvcore.dll") {}

  // NULL when the runtime is missing.
  LPFNWMCREATEPROFILEMANAGER GetCreateProfileManager()
  {
    // The flag is set only once the library has loaded, so a failed load is tried again at the
    // next call, while a missing entry point is not looked up twice.
    if (!mLookedUp && LoadLibraryA()) {
      mLookedUp = true;
      FARPROC address = GetProcAddress(GetModule(), "WMCreateProfileManager");
      mCreateProfileManager = reinterpret_cast<LPFNWMCREATEPROFILEMANAGER>(reinterpret_cast<void*>(address));
    }
    return mCreateProfileManager;
  }

private:
  LPFNWMCREATEPROFILEMANAGER mCreateProfileManager = nullptr;
  bool mLookedUp = false;
};

CWindowsMediaSystem::CWindowsMediaSystem() : mLibrary(std::make_unique<CWmvCoreLibrary>())
{
  PopulateWmvProfiles();
}

CWindowsMediaSystem::~CWindowsMediaSystem()
{
  // The profiles hold interfaces of the runtime: they go before the library.
  ClearWmvProfiles();
  mLibrary.reset();
}

void CWindowsMediaSystem::PopulateWmvProfiles()
{
  LPFNWMCREATEPROFILEMANAGER create = mLibrary->GetCreateProfileManager();
  IWMProfileManager* manager = nullptr;
  if (!create || FAILED(create(&manager)) || !manager)
    return;
  IWMProfileManager2* manager2 = nullptr;
  if (SUCCEEDED(manager->QueryInterface(IID_IWMProfileManager2, reinterpret_cast<void**>(&manager2))) && manager2) {
    PopulateWmvProfile(manager, manager2, WMT_VER_4_0, 4);
    PopulateWmvProfile(manager, manager2, WMT_VER_7_0, 7);
    PopulateWmvProfile(manager, manager2, WMT_VER_8_0, 8);
    PopulateWmvProfile(manager, manager2, WMT_VER_9_0, 9);
    manager2->Release();
  }
  // Each CWmProfile holds its own reference to the manager, so this one can go while the entries
  // live on.
  manager->Release();
}

void CWindowsMediaSystem::PopulateWmvProfile(IWMProfileManager* manager, IWMProfileManager2* manager2,
                                             WMT_VERSION version, unsigned short shortVersion)
{
  // The version has to be chosen first, since it decides which system profiles the manager counts
  // and loads.
  if (SUCCEEDED(manager2->SetSystemProfileVersion(version)))
    QueryProfiles(manager, shortVersion);
}

void CWindowsMediaSystem::QueryProfiles(IWMProfileManager* manager, unsigned short shortVersion)
{
  DWORD count = 0;
  if (FAILED(manager->GetSystemProfileCount(&count)))
    return;
  for (DWORD i = 0; i < count; ++i) {
    IWMProfile* profile = nullptr;
    // The entry takes over the profile reference, so it is not released here.
    if (SUCCEEDED(manager->LoadSystemProfile(i, &profile)) && profile)
      AddProfile(new CWmProfile(manager, profile, shortVersion));
  }
}
