// The in-process server entry of a filter module: a class factory per row of the module's
// g_Templates, its object and lock counts, and the two exports COM looks up.
#include "streams.h"

#include <dlfcn.h>

// Defined by each filter module that links this code; g_cTemplates is the number of rows.
extern CFactoryTemplate g_Templates[];
extern int g_cTemplates;

namespace {

std::atomic<LONG> sModuleObjects{0};
std::atomic<LONG> sLocks{0};

// Makes objects from one table row. The factory counts as a module object itself, so the module
// stays loaded while a client holds it.
class CClassFactory : public TComObject<IClassFactory, IID_IClassFactory> {
public:
  explicit CClassFactory(const CFactoryTemplate* entry) : m_pTemplate(entry) { ++sModuleObjects; }
  virtual ~CClassFactory() { --sModuleObjects; }

  STDMETHODIMP CreateInstance(LPUNKNOWN outer, REFIID iid, void** object) override
  {
    if (!object)
      return E_POINTER;
    *object = nullptr;
    // An aggregated object can only be asked for its inner unknown.
    if (outer && iid != IID_IUnknown)
      return E_NOINTERFACE;
    HRESULT result = S_OK;
    CUnknown* created;
    {
      CObjectCountScope scope(&sModuleObjects);
      created = m_pTemplate->CreateInstance(outer, &result);
    }
    if (!created)
      return FAILED(result) ? result : E_OUTOFMEMORY;
    // The constructor can report failure although an object exists. Nobody holds a reference yet,
    // so it is deleted directly.
    if (FAILED(result)) {
      delete created;
      return result;
    }
    // Holds the object during the query. If the query fails, the release below destroys it; if it
    // succeeds, the caller's reference remains. The non-delegating calls act on the object's own
    // count even when it is aggregated.
    created->NonDelegatingAddRef();
    result = created->NonDelegatingQueryInterface(iid, object);
    created->NonDelegatingRelease();
    return result;
  }
  STDMETHODIMP LockServer(BOOL lock) override
  {
    lock ? ++sLocks : --sLocks;
    return S_OK;
  }

private:
  const CFactoryTemplate* m_pTemplate;
};

} // namespace

QZ_SERVER_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* object)
{
  if (!object)
    return E_POINTER;
  *object = nullptr;
  if (iid != IID_IUnknown && iid != IID_IClassFactory)
    return E_NOINTERFACE;
  for (int i = 0; i < g_cTemplates; ++i) {
    if (g_Templates[i].IsClassID(clsid)) {
      *object = static_cast<IClassFactory*>(new CClassFactory(&g_Templates[i]));
      return S_OK;
    }
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

QZ_SERVER_EXPORT HRESULT DllCanUnloadNow()
{
  return sModuleObjects == 0 && sLocks == 0 ? S_OK : S_FALSE;
}

HRESULT AMovieDllRegisterServer2(BOOL doRegister)
{
  Dl_info info;
  // Finds the path of the loaded module that contains g_cTemplates, which is the file to register.
  if (!dladdr(reinterpret_cast<void*>(&g_cTemplates), &info) || !info.dli_fname)
    return E_FAIL;
  return QzRegisterTemplates(info.dli_fname, g_Templates, g_cTemplates, doRegister);
}
