/*
 * Provides the COM runtime calls: per-thread initialisation, class lookup, object creation and
 * task memory. CoCreateInstance gets a factory from CoGetClassObject, which tries the classes
 * added by QzRegisterClasses first and then the module registered under the class's CLSID key.
 * Modules are loaded once per path and cached until CoFreeUnusedLibraries finds them idle. A
 * thread must initialise before it asks for a class, and each successful initialisation, S_FALSE
 * included, needs its own CoUninitialize.
 */
#include "com_runtime.h"

#include "com_object.h"

#include "win_registry.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct ThreadState {
  int count = 0;
  DWORD model = COINIT_MULTITHREADED;
};
thread_local ThreadState sThread;
std::atomic<int> sInitialisedThreads{0};

struct ServerModule {
  void* handle = nullptr;
  LPFNGETCLASSOBJECT getClassObject = nullptr;
  LPFNCANUNLOADNOW canUnloadNow = nullptr;
};

// Loaded server modules by path; they stay loaded until CoFreeUnusedLibraries finds them unused.
std::mutex sServersMutex;
std::map<std::string, ServerModule>& Servers()
{
  // Created on first use, so it works during static initialisation, and never deleted, so it is
  // still valid while other statics are destroyed at exit.
  static auto* servers = new std::map<std::string, ServerModule>;
  return *servers;
}

std::mutex sClassesMutex;
std::vector<QZ_CLASS_ENTRY>& LayerClasses()
{
  static auto* classes = new std::vector<QZ_CLASS_ENTRY>;
  return *classes;
}

// The factory of a layer class: it only hands the creation function on.
class LayerClassFactory : public TComObject<IClassFactory, IID_IClassFactory> {
public:
  explicit LayerClassFactory(QZ_CREATE_INSTANCE create) : mCreate(create) {}

  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override
  {
    if (!object)
      return E_POINTER;
    *object = nullptr;
    return mCreate(outer, iid, object);
  }
  // The layer's libraries are never unloaded, so there is nothing a lock has to keep.
  STDMETHODIMP LockServer(BOOL) override { return S_OK; }

private:
  QZ_CREATE_INSTANCE mCreate;
};

QZ_CREATE_INSTANCE FindLayerClass(REFCLSID clsid)
{
  std::lock_guard<std::mutex> lock(sClassesMutex);
  for (const QZ_CLASS_ENTRY& entry : LayerClasses())
    if (*entry.clsid == clsid)
      return entry.create;
  return nullptr;
}

// The module path registered for a class, or an empty text when the class has none.
std::string RegisteredServerPath(REFCLSID clsid)
{
  char name[GUID_STRING_LENGTH];
  QzGuidToString(clsid, name);
  std::string keyName = std::string("CLSID\\") + name + "\\InprocServer32";
  HKEY key;
  if (RegOpenKeyEx(HKEY_CLASSES_ROOT, keyName.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return std::string();
  std::string path;
  DWORD type = 0, size = 0;
  // The first query asks for the size alone. A size of 1 is just the terminator and counts as no
  // path.
  if (RegQueryValueEx(key, nullptr, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ && size > 1) {
    std::vector<BYTE> text(size);
    // The stored text may lack a terminator, so the length is bounded by the size read.
    if (RegQueryValueEx(key, nullptr, nullptr, &type, text.data(), &size) == ERROR_SUCCESS && size > 0)
      path.assign(reinterpret_cast<const char*>(text.data()), strnlen(reinterpret_cast<const char*>(text.data()), size));
  }
  RegCloseKey(key);
  return path;
}

HRESULT LoadServer(const std::string& path, ServerModule& server)
{
  std::lock_guard<std::mutex> lock(sServersMutex);
  auto found = Servers().find(path);
  if (found != Servers().end()) {
    server = found->second;
    return S_OK;
  }
  // The lock is held across the load, so two threads cannot both load and insert the same path.
  // RTLD_LOCAL keeps each module's symbols out of the global scope; the exports are looked up
  // through the handle.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle)
    return HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);
  ServerModule loaded;
  loaded.handle = handle;
  loaded.getClassObject = reinterpret_cast<LPFNGETCLASSOBJECT>(dlsym(handle, QZ_EXPORT_GETCLASSOBJECT));
  loaded.canUnloadNow = reinterpret_cast<LPFNCANUNLOADNOW>(dlsym(handle, QZ_EXPORT_CANUNLOADNOW));
  if (!loaded.getClassObject) {
    dlclose(handle);
    return CO_E_ERRORINDLL;
  }
  Servers()[path] = loaded;
  server = loaded;
  return S_OK;
}

} // namespace

// Copies the entries but not the class ids they point to, which must stay valid. For a repeated id
// the earliest entry wins.
void QzRegisterClasses(const QZ_CLASS_ENTRY* entries, int count)
{
  std::lock_guard<std::mutex> lock(sClassesMutex);
  LayerClasses().insert(LayerClasses().end(), entries, entries + count);
}

HRESULT CoInitialize(LPVOID reserved)
{
  return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED);
}

HRESULT CoInitializeEx(LPVOID, DWORD flags)
{
  // Just the apartment bit is compared; other flags are ignored.
  DWORD model = flags & COINIT_APARTMENTTHREADED;
  if (sThread.count > 0) {
    if (model != sThread.model)
      return RPC_E_CHANGED_MODE;
    ++sThread.count;
    return S_FALSE;
  }
  sThread.count = 1;
  sThread.model = model;
  ++sInitialisedThreads;
  return S_OK;
}

void CoUninitialize()
{
  // A surplus call does nothing. Nested calls merely count down, and the thread leaves at zero.
  if (sThread.count == 0 || --sThread.count > 0)
    return;
  if (--sInitialisedThreads == 0)
    CoFreeUnusedLibraries();
}

void CoFreeUnusedLibraries()
{
  std::lock_guard<std::mutex> lock(sServersMutex);
  for (auto it = Servers().begin(); it != Servers().end();) {
    ServerModule& server = it->second;
    // A module without the unload export stays loaded.
    if (server.canUnloadNow && server.canUnloadNow() == S_OK) {
      dlclose(server.handle);
      it = Servers().erase(it);
    } else {
      ++it;
    }
  }
}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, LPVOID, REFIID iid, LPVOID* object)
{
  if (!object)
    return E_POINTER;
  *object = nullptr;
  if (sThread.count == 0)
    return CO_E_NOTINITIALIZED;
  if (!(context & CLSCTX_INPROC))
    return REGDB_E_CLASSNOTREG;
  if (QZ_CREATE_INSTANCE create = FindLayerClass(clsid)) {
    LayerClassFactory* factory = new LayerClassFactory(create);
    HRESULT result = factory->QueryInterface(iid, object);
    // Gives up the creating reference; after a successful query the caller's reference keeps the
    // factory alive.
    factory->Release();
    return result;
  }
  std::string path = RegisteredServerPath(clsid);
  if (path.empty())
    return REGDB_E_CLASSNOTREG;
  ServerModule server;
  HRESULT result = LoadServer(path, server);
  if (FAILED(result))
    return result;
  return server.getClassObject(clsid, iid, object);
}

HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* object)
{
  if (!object)
    return E_POINTER;
  *object = nullptr;
  IClassFactory* factory = nullptr;
  HRESULT result = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, reinterpret_cast<void**>(&factory));
  if (FAILED(result))
    return result;
  result = factory->CreateInstance(outer, iid, object);
  factory->Release();
  return result;
}

LPVOID CoTaskMemAlloc(SIZE_T size)
{
  // Zero bytes become one, because malloc(0) may return null, which would look like a failure.
  return malloc(size ? size : 1);
}

LPVOID CoTaskMemRealloc(LPVOID memory, SIZE_T size)
{
  // A size of zero keeps a one-byte block that must still be freed. Null memory acts as a new
  // allocation.
  return realloc(memory, size ? size : 1);
}

void CoTaskMemFree(LPVOID memory)
{
  free(memory);
}
