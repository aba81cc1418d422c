// The class table of a filter module and its registration with COM and the filter mapper.
#pragma once

#include "CUnknown.h"

typedef REGPINTYPES AMOVIESETUP_MEDIATYPE, *PAMOVIESETUP_MEDIATYPE, *LPAMOVIESETUP_MEDIATYPE;
typedef REGFILTERPINS AMOVIESETUP_PIN, *PAMOVIESETUP_PIN, *LPAMOVIESETUP_PIN;
typedef struct _AMOVIESETUP_FILTER {
  const CLSID* clsID;
  const WCHAR* strName;
  DWORD dwMerit;
  UINT nPins;
  const AMOVIESETUP_PIN* lpPin;
} AMOVIESETUP_FILTER, *PAMOVIESETUP_FILTER, *LPAMOVIESETUP_FILTER;

typedef CUnknown* (*LPFNNewCOMObject)(LPUNKNOWN outer, HRESULT* result);
typedef void (*LPFNInitRoutine)(BOOL loading, const CLSID* clsid);

// One creatable class of a module: a row of the module's g_Templates table.
class CFactoryTemplate {
public:
  const WCHAR* m_Name;
  const CLSID* m_ClsID;
  LPFNNewCOMObject m_lpfnNew;
  LPFNInitRoutine m_lpfnInit;
  const AMOVIESETUP_FILTER* m_pAMovieSetup_Filter;

  BOOL IsClassID(REFCLSID clsid) const { return IsEqualCLSID(*m_ClsID, clsid); }
  CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* result) const { return m_lpfnNew(outer, result); }
};

// Writes HKEY_CLASSES_ROOT\CLSID\{class} with its description and the module as its
// in-process server, or removes the class's key with everything below it.
HRESULT AMovieSetupRegisterServer(REFCLSID clsid, LPCWSTR description, const char* modulePath,
                                  const char* threadingModel = "Both");
HRESULT AMovieSetupUnregisterServer(REFCLSID clsid);

// The work of a module's AMovieDllRegisterServer2: every template as a COM class of the
// module, and every one with setup data in the legacy filter category; unregistering takes
// the filters out first, then the classes.
HRESULT QzRegisterTemplates(const char* modulePath, const CFactoryTemplate* templates, int count, BOOL doRegister);

// Defined by the module entry library that each filter module links, over the module's own
// g_Templates and g_cTemplates.
HRESULT AMovieDllRegisterServer2(BOOL doRegister);
