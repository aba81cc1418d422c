/*
 * Writes and removes the registry entries through which COM finds a module's classes and the
 * filter mapper lists its filters. QzRegisterTemplates walks the class table and uses the two
 * AMovieSetup functions for the COM half of the work. Classes are written before filters and
 * removed after them. The first failure ends the run, and what was done up to then stays in place.
 */
#include "CFactoryTemplate.h"

#include "RegistryTools.h"

#include <climits>
#include <cstdlib>

HRESULT AMovieSetupRegisterServer(REFCLSID clsid, LPCWSTR description, const char* modulePath,
                                  const char* threadingModel)
{
  HKEY classKey, serverKey;
  std::string path = ClassKeyPath(clsid);
  if (RegCreateKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &classKey, nullptr) !=
      ERROR_SUCCESS)
    return SELFREG_E_CLASS;
  LONG status = SetTextValue(classKey, nullptr, NarrowText(description));
  if (status == ERROR_SUCCESS)
    status = RegCreateKeyEx(classKey, "InprocServer32", 0, nullptr, 0, KEY_WRITE, nullptr, &serverKey, nullptr);
  // The status is looked at only after classKey is closed, so a failure in either step above does
  // not leak the key.
  RegCloseKey(classKey);
  if (status != ERROR_SUCCESS)
    return SELFREG_E_CLASS;
  status = SetTextValue(serverKey, nullptr, modulePath);
  if (status == ERROR_SUCCESS)
    status = SetTextValue(serverKey, "ThreadingModel", threadingModel);
  RegCloseKey(serverKey);
  return status == ERROR_SUCCESS ? S_OK : SELFREG_E_CLASS;
}

HRESULT AMovieSetupUnregisterServer(REFCLSID clsid)
{
  LONG status = DeleteKeyTree(HKEY_CLASSES_ROOT, ClassKeyPath(clsid));
  // A class with no key counts as removed, so unregistering twice succeeds.
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ? S_OK : SELFREG_E_CLASS;
}

HRESULT QzRegisterTemplates(const char* modulePath, const CFactoryTemplate* templates, int count, BOOL doRegister)
{
  // The registration names the module by its full path, whatever path it was loaded by.
  char fullPath[PATH_MAX];
  if (!modulePath || !realpath(modulePath, fullPath))
    return E_FAIL;
  HRESULT result = S_OK;
  for (int i = 0; doRegister && i < count && SUCCEEDED(result); ++i)
    result = AMovieSetupRegisterServer(*templates[i].m_ClsID, templates[i].m_Name, fullPath);
  if (FAILED(result))
    return result;

  // S_FALSE, for a thread already initialised, is a success too and needs its own CoUninitialize.
  // A thread in another apartment mode gives a failure, and then there is nothing to balance.
  bool initialised = SUCCEEDED(CoInitialize(nullptr));
  IFilterMapper2* mapper = nullptr;
  result = CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterMapper2,
                            reinterpret_cast<void**>(&mapper));
  for (int i = 0; SUCCEEDED(result) && i < count; ++i) {
    const AMOVIESETUP_FILTER* setup = templates[i].m_pAMovieSetup_Filter;
    // A class without setup data is a COM class only and stays out of the filter category.
    if (!setup)
      continue;
    if (doRegister) {
      REGFILTER2 data = {1, setup->dwMerit, setup->nPins, setup->lpPin};
      result = mapper->RegisterFilter(*setup->clsID, setup->strName, nullptr, &CLSID_LegacyAmFilterCategory, nullptr,
                                      &data);
    } else {
      result = mapper->UnregisterFilter(&CLSID_LegacyAmFilterCategory, nullptr, *setup->clsID);
      // A filter that was never registered is already unregistered.
      if (result == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND))
        result = S_OK;
    }
  }
  // The mapper has to go before CoUninitialize, which may unload the code behind it.
  if (mapper)
    mapper->Release();
  if (initialised)
    CoUninitialize();

  // Reached with a failure from the mapper, this removes no class, so the filters still listed
  // keep their classes.
  for (int i = 0; !doRegister && i < count && SUCCEEDED(result); ++i)
    result = AMovieSetupUnregisterServer(*templates[i].m_ClsID);
  return result;
}
