// Filter registration: each filter of a category is a key under
// HKEY_CLASSES_ROOT\CLSID\{category}\Instance with its name, class and setup data.
#pragma once

#include "CUnknown.h"

#include <string>
#include <vector>

struct CRegisteredPin {
  std::string name;
  BOOL rendered = FALSE;
  BOOL output = FALSE;
  BOOL zero = FALSE;
  BOOL many = FALSE;
  std::vector<std::pair<GUID, GUID>> types;
};

struct CRegisteredFilter {
  CLSID clsid = GUID_NULL;
  std::string name;
  DWORD merit = 0;
  std::vector<CRegisteredPin> pins;
};

class CFilterMapper : public CUnknown, public IFilterMapper2 {
public:
  explicit CFilterMapper(LPUNKNOWN outer);
  static HRESULT Create(LPUNKNOWN outer, REFIID iid, LPVOID* object);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

  STDMETHODIMP CreateCategory(REFCLSID category, DWORD merit, LPCWSTR description) override;
  // A NULL category is the legacy filter category, a NULL instance the filter's class text.
  STDMETHODIMP UnregisterFilter(const CLSID* category, LPCOLESTR instance, REFCLSID filter) override;
  // Only the first version of the setup record; no moniker is handed back.
  STDMETHODIMP RegisterFilter(REFCLSID filter, LPCWSTR name, IMoniker** moniker, const CLSID* category,
                              LPCOLESTR instance, const REGFILTER2* data) override;
  // Monikers are not offered by the layer.
  STDMETHODIMP EnumMatchingFilters(IEnumMoniker** filters, DWORD flags, BOOL exactMatch, DWORD merit,
                                   BOOL inputNeeded, DWORD inputTypes, const GUID* inputTypeList,
                                   const void* inputMedium, const GUID* inputPinCategory, BOOL render,
                                   BOOL outputNeeded, DWORD outputTypes, const GUID* outputTypeList,
                                   const void* outputMedium, const GUID* outputPinCategory) override;

  // The filters registered in a category whose records read whole; damaged ones are skipped.
  static void ListFilters(REFCLSID category, std::vector<CRegisteredFilter>& filters);
};
