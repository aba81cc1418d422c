// A server module loaded for a test as COM loads it, with its exports at hand, and a test
// fixture around one.
#pragma once

#include "TemporaryRegistry.h"
#include "objbase.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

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

// COM initialised over a registry of the test's own, with the module loaded; the module
// registers only when a test calls its export.
class ServerModuleTest : public ::testing::Test {
protected:
  explicit ServerModuleTest(const char* path) : mModule(path) {}
  void SetUp() override
  {
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    ASSERT_TRUE(mModule.Loaded());
  }
  void TearDown() override { CoUninitialize(); }
  HRESULT CallExport(const char* name) { return mModule.Call(name); }
  HRESULT CanUnloadNow() { return mModule.Call(QZ_EXPORT_CANUNLOADNOW); }

  TemporaryRegistry mStore;
  ServerModule mModule;
};
