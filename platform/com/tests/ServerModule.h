// A server module loaded for a test as COM loads it, with its exports at hand.
#pragma once

#include "objbase.h"

#include <dlfcn.h>

class ServerModule {
public:
  explicit ServerModule(const char* path) : mHandle(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {}
  ~ServerModule()
  {
    if (mHandle)
      dlclose(mHandle);
  }
  ServerModule(const ServerModule&) = delete;
  ServerModule& operator=(const ServerModule&) = delete;

  bool Loaded() const { return mHandle != nullptr; }
  // DllRegisterServer, DllUnregisterServer or DllCanUnloadNow; E_FAIL when it is missing.
  HRESULT Call(const char* name) const
  {
    auto function = reinterpret_cast<LPFNREGISTERSERVER>(dlsym(mHandle, name));
    return function ? function() : E_FAIL;
  }
  HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** object) const
  {
    auto function = reinterpret_cast<LPFNGETCLASSOBJECT>(dlsym(mHandle, QZ_EXPORT_GETCLASSOBJECT));
    return function ? function(clsid, iid, object) : E_FAIL;
  }

private:
  void* mHandle;
};
