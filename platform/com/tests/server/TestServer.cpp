// A minimal in-process server: one class, object and lock counts, self-registration.
#include "TestServer.h"

#include "win_registry.h"

#include <atomic>
#include <dlfcn.h>
#include <string>

namespace {

// Atomic, because objects may be created and released on different threads.
std::atomic<LONG> sObjects{0};
std::atomic<LONG> sLocks{0};

// The path is relative to HKEY_CLASSES_ROOT. Registration and removal both build it here, so they
// cannot drift apart.
std::string ClassKey()
{
  char name[GUID_STRING_LENGTH];
  QzGuidToString(CLSID_TestServerObject, name);
  return std::string("CLSID\\") + name;
}

// Every object of the module, factories too, counts towards DllCanUnloadNow.
template <class Interface, const IID& kIid>
class Counted : public TComObject<Interface, kIid> {
public:
  // Tying the count to construction and destruction covers failed requests too: an object dropped
  // after a refused interface is counted out again.
  Counted() { ++sObjects; }
  virtual ~Counted() { --sObjects; }
};

class TestObject : public Counted<ITestValue, IID_ITestValue> {
public:
  STDMETHODIMP GetValue(LONG* value) override
  {
    if (!value)
      return E_POINTER;
    *value = 42;
    return S_OK;
  }
};

class TestFactory : public Counted<IClassFactory, IID_IClassFactory> {
public:
  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override
  {
    if (!object)
      return E_POINTER;
    *object = nullptr;
    // Tested before anything is created, so a refused aggregation leaves the object count alone.
    if (outer)
      return CLASS_E_NOAGGREGATION;
    TestObject* created = new TestObject;
    HRESULT result = created->QueryInterface(iid, object);
    // QueryInterface has added the caller's reference, so this drops the creator's own. If the
    // interface was refused, it was the last one and the object is destroyed here.
    created->Release();
    return result;
  }
  STDMETHODIMP LockServer(BOOL lock) override
  {
    // Locks must be paired with unlocks, since DllCanUnloadNow looks for exactly zero and a
    // negative count would also keep the module loaded.
    lock ? ++sLocks : --sLocks;
    return S_OK;
  }
};

} // namespace

QZ_SERVER_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* object)
{
  if (!object)
    return E_POINTER;
  *object = nullptr;
  if (clsid != CLSID_TestServerObject)
    return CLASS_E_CLASSNOTAVAILABLE;
  TestFactory* factory = new TestFactory;
  HRESULT result = factory->QueryInterface(iid, object);
  // As in CreateInstance, the caller's reference alone keeps the factory alive, or nothing does
  // when the interface was refused.
  factory->Release();
  return result;
}

QZ_SERVER_EXPORT HRESULT DllCanUnloadNow()
{
  return sObjects == 0 && sLocks == 0 ? S_OK : S_FALSE;
}

QZ_SERVER_EXPORT HRESULT DllRegisterServer()
{
  Dl_info info;
  // Asks the loader which file holds this very function, so the module registers the path it was
  // loaded from and needs no configured one.
  if (!dladdr(reinterpret_cast<void*>(&DllRegisterServer), &info) || !info.dli_fname)
    return SELFREG_E_CLASS;
  HKEY key;
  if (RegCreateKeyEx(HKEY_CLASSES_ROOT, (ClassKey() + "\\InprocServer32").c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                     &key, nullptr) != ERROR_SUCCESS)
    return SELFREG_E_CLASS;
  std::string path = info.dli_fname;
  // The length counts the terminating null, which belongs to the stored string.
  LONG status = RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                              DWORD(path.size() + 1));
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? S_OK : SELFREG_E_CLASS;
}

QZ_SERVER_EXPORT HRESULT DllUnregisterServer()
{
  // The subkey goes first, because RegDeleteKey does not remove a key that still has subkeys. Its
  // result is not needed: the class key's removal decides the answer.
  RegDeleteKey(HKEY_CLASSES_ROOT, (ClassKey() + "\\InprocServer32").c_str());
  LONG status = RegDeleteKey(HKEY_CLASSES_ROOT, ClassKey().c_str());
  // A class key that is already gone counts as success, so unregistering twice is harmless.
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ? S_OK : SELFREG_E_CLASS;
}
