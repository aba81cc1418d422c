// The profile manager: system profiles of the chosen version, and profiles to text and back.
#pragma once

#include "com_object.h"
#include "wmf_interfaces.h"

class CWmfProfileManager
    : public TComObject<IWMProfileManager2, IID_IWMProfileManager2, IID_IWMProfileManager> {
public:
  STDMETHODIMP CreateEmptyProfile(WMT_VERSION version, IWMProfile** profile) override;
  // System profiles carry no identifiers here; they are reached by index or by text.
  STDMETHODIMP LoadProfileByID(REFGUID id, IWMProfile** profile) override;
  STDMETHODIMP LoadProfileByData(const WCHAR* text, IWMProfile** profile) override;
  STDMETHODIMP SaveProfile(IWMProfile* profile, WCHAR* text, DWORD* length) override;
  STDMETHODIMP GetSystemProfileCount(DWORD* count) override;
  STDMETHODIMP LoadSystemProfile(DWORD index, IWMProfile** profile) override;
  STDMETHODIMP GetSystemProfileVersion(WMT_VERSION* version) override;
  STDMETHODIMP SetSystemProfileVersion(WMT_VERSION version) override;

private:
  WMT_VERSION mVersion = WMT_VER_8_0;
};
