// The profile manager: system profiles of the chosen version, and profiles to text and back.
#pragma once

#include "wmf_interfaces.h"

#include <atomic>

class CWmfProfileManager : public IWMProfileManager2 {
public:
  CWmfProfileManager() = default;
  virtual ~CWmfProfileManager() = default;

  STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;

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
  std::atomic<ULONG> mReferences{1};
  WMT_VERSION mVersion = WMT_VER_8_0;
};
