/*
 * Answers profile manager calls by passing them on: text goes to CWmfProfileText, built-in
 * profiles come from CWmfSystemProfiles, and empty ones are made here. The one piece of state is
 * mVersion, which picks the table that the count and load calls use. An index is therefore
 * meaningful only for the version that was set when the count was taken.
 */
#include "WmfProfileManager.h"

#include "WmfProfile.h"
#include "WmfProfileText.h"
#include "WmfSystemProfiles.h"
#include "WmfText.h"
#include "com_answer.h"

#include <new>

STDMETHODIMP CWmfProfileManager::CreateEmptyProfile(WMT_VERSION version, IWMProfile** profile)
{
  if (!profile)
    return E_POINTER;
  *profile = nullptr;
  if (!CWmfSystemProfiles::IsSystemVersion(version))
    return E_INVALIDARG;
  // The new profile is handed out without an AddRef, so its first reference becomes the caller's.
  auto* made = new (std::nothrow) CWmfProfile(version);
  if (!made)
    return E_OUTOFMEMORY;
  *profile = made;
  return S_OK;
}

STDMETHODIMP CWmfProfileManager::LoadProfileByID(REFGUID, IWMProfile** profile)
{
  if (!profile)
    return E_POINTER;
  *profile = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP CWmfProfileManager::LoadProfileByData(const WCHAR* text, IWMProfile** profile)
{
  return CWmfProfileText::Load(text, profile);
}

STDMETHODIMP CWmfProfileManager::SaveProfile(IWMProfile* profile, WCHAR* text, DWORD* length)
{
  if (!length)
    return E_POINTER;
  // The whole text is built even when only its length is wanted.
  std::u16string saved;
  HRESULT result = CWmfProfileText::Save(profile, &saved);
  return FAILED(result) ? result : WmfAnswerText(saved, text, length);
}

STDMETHODIMP CWmfProfileManager::GetSystemProfileCount(DWORD* count)
{
  return QzAnswer(count, CWmfSystemProfiles::Count(mVersion));
}

STDMETHODIMP CWmfProfileManager::LoadSystemProfile(DWORD index, IWMProfile** profile)
{
  return CWmfSystemProfiles::Load(mVersion, index, profile);
}

STDMETHODIMP CWmfProfileManager::GetSystemProfileVersion(WMT_VERSION* version)
{
  return QzAnswer(version, mVersion);
}

STDMETHODIMP CWmfProfileManager::SetSystemProfileVersion(WMT_VERSION version)
{
  // A refused version leaves the earlier choice in force.
  if (!CWmfSystemProfiles::IsSystemVersion(version))
    return E_INVALIDARG;
  mVersion = version;
  return S_OK;
}

extern "C" HRESULT WMCreateProfileManager(IWMProfileManager** manager)
{
  if (!manager)
    return E_POINTER;
  *manager = new (std::nothrow) CWmfProfileManager;
  return *manager ? S_OK : E_OUTOFMEMORY;
}
