/*
 * Checks how the runtime finds, creates and unloads classes, using a real server module that is
 * both called directly through its exports and reached through CoCreateInstance and
 * CoGetClassObject. The fixture tests run on a thread that the base fixture has initialised, and
 * those that need the registration make it themselves by calling the module's export. Both routes
 * meet in the same loaded module, so its object and lock counts show what the runtime did. The
 * final test needs no module: it follows the initialisation count on a thread of its own.
 */
#include "objbase.h"

#include "ServerModule.h"
#include "server/TestServer.h"
#include "win_registry.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

// Registers the test server module by calling its own export, as regsvr32 would.
class ComRuntimeTest : public ServerModuleTest {
protected:
  ComRuntimeTest() : ServerModuleTest(QZ_TEST_SERVER) {}
};

TEST_F(ComRuntimeTest, RegisteredServerCreatesUntilUnregistered)
{
  ITestValue* object = nullptr;
  // Nothing is registered yet, which shows that loading the module alone does not make its class
  // known to the runtime.
  EXPECT_EQ(REGDB_E_CLASSNOTREG, CoCreateInstance(CLSID_TestServerObject, nullptr, CLSCTX_INPROC_SERVER,
                                                  IID_ITestValue, reinterpret_cast<void**>(&object)));
  ASSERT_EQ(S_OK, CallExport(QZ_EXPORT_REGISTERSERVER));
  ASSERT_EQ(S_OK, CoCreateInstance(CLSID_TestServerObject, nullptr, CLSCTX_INPROC_SERVER, IID_ITestValue,
                                   reinterpret_cast<void**>(&object)));
  LONG value = 0;
  EXPECT_EQ(S_OK, object->GetValue(&value));
  EXPECT_EQ(42, value);
  IUnknown* unknown = nullptr;
  EXPECT_EQ(E_NOINTERFACE, object->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(&unknown)));
  EXPECT_EQ(nullptr, unknown);
  object->Release();

  ASSERT_EQ(S_OK, CallExport(QZ_EXPORT_UNREGISTERSERVER));
  // Any non-null value would do, and it is never dereferenced. It lets the last check prove that a
  // failed creation writes null to the result instead of leaving it untouched.
  object = reinterpret_cast<ITestValue*>(this);
  EXPECT_EQ(REGDB_E_CLASSNOTREG, CoCreateInstance(CLSID_TestServerObject, nullptr, CLSCTX_INPROC_SERVER,
                                                  IID_ITestValue, reinterpret_cast<void**>(&object)));
  EXPECT_EQ(nullptr, object);
}

DEFINE_GUID(kOther, 0x11111111, 0x2222, 0x3333, 0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55);

// A registry entry that sends a class to a module that does not serve it.
TEST_F(ComRuntimeTest, ModuleAnswersForItsOwnClassesOnly)
{
  HKEY key = nullptr;
  // The key name must spell kOther exactly: the eight trailing bytes 44 44 55 55 55 55 55 55
  // become the groups 4444 and 555555555555.
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_CLASSES_ROOT, "CLSID\\{11111111-2222-3333-4444-555555555555}\\InprocServer32",
                                          0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr));
  // A null value name sets the key's default value, which is where the module path belongs. The
  // size is that of the whole array, so it includes the terminating null that REG_SZ data carries.
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(QZ_TEST_SERVER),
                                         DWORD(sizeof QZ_TEST_SERVER)));
  IUnknown* object = nullptr;
  // The module does load here; the refusal comes from its own DllGetClassObject, and the runtime
  // hands that code on unchanged.
  EXPECT_EQ(CLASS_E_CLASSNOTAVAILABLE,
            CoCreateInstance(kOther, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&object)));
  const char missing[] = "/nonexistent/module.ax";
  // Replaces the same default value, so the next creation looks for a file that does not exist and
  // fails at loading, before any class is asked for.
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(missing), sizeof missing));
  EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND),
            CoCreateInstance(kOther, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&object)));
  RegCloseKey(key);
}

TEST_F(ComRuntimeTest, CanUnloadNowWhileNoObjectAndNoLock)
{
  ASSERT_EQ(S_OK, CallExport(QZ_EXPORT_REGISTERSERVER));
  // Registering creates no counted object and takes no lock, so both counts are still zero.
  EXPECT_EQ(S_OK, CanUnloadNow());
  IClassFactory* factory = nullptr;
  ASSERT_EQ(S_OK, CoGetClassObject(CLSID_TestServerObject, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                                   reinterpret_cast<void**>(&factory)));
  EXPECT_EQ(S_OK, factory->LockServer(TRUE));
  IUnknown* object = nullptr;
  ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&object)));
  IUnknown* aggregate = nullptr;
  // The live object serves only as a non-null outer. The factory refuses before it creates
  // anything, so the object count does not change.
  EXPECT_EQ(CLASS_E_NOAGGREGATION, factory->CreateInstance(object, IID_IUnknown, reinterpret_cast<void**>(&aggregate)));
  // Factories are counted as well, so this one must go before the next check for the object and
  // the lock to be all that remains.
  factory->Release();
  EXPECT_EQ(S_FALSE, CanUnloadNow()); // a live object and a lock
  object->Release();
  EXPECT_EQ(S_FALSE, CanUnloadNow()); // the lock alone
  // The lock count belongs to the module and not to one factory, so a new factory can undo the
  // lock taken through the released one.
  ASSERT_EQ(S_OK, CoGetClassObject(CLSID_TestServerObject, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                                   reinterpret_cast<void**>(&factory)));
  factory->LockServer(FALSE);
  // Unlocking brings the lock count from 1 to 0, but the factory itself still keeps the module in
  // use until this release.
  factory->Release();
  EXPECT_EQ(S_OK, CanUnloadNow());
}

DEFINE_GUID(kLayerClass, 0x3B1F6C20, 0x58A4, 0x4E0B, 0x9D, 0x61, 0x27, 0xC4, 0x80, 0x1E, 0x5A, 0x93);

// Creates nothing and answers E_NOTIMPL, a code the test module's factory does not give for this
// request, so seeing it shows that the table was used.
HRESULT CreateLayerObject(LPUNKNOWN, REFIID, LPVOID* object)
{
  *object = nullptr;
  return E_NOTIMPL;
}

// The layer's table is asked before the registry, for the very class the module serves.
TEST_F(ComRuntimeTest, LayerClassesComeFirst)
{
  // Static, because the registered table must stay readable after this test function has returned.
  static const QZ_CLASS_ENTRY entries[] = {{&kLayerClass, CreateLayerObject}};
  ASSERT_EQ(S_OK, CallExport(QZ_EXPORT_REGISTERSERVER));
  QzRegisterClasses(entries, 1);
  IUnknown* object = nullptr;
  EXPECT_EQ(E_NOTIMPL,
            CoCreateInstance(CLSID_TestServerObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&object)));
}

TEST(ComInitialisationTest, CountedPerThread)
{
  IUnknown* object = nullptr;
  // A new thread starts with no initialisation, whatever the main thread has done. It is joined at
  // once, so the captured reference to object stays valid.
  std::thread([&] {
    EXPECT_EQ(CO_E_NOTINITIALIZED, CoCreateInstance(CLSID_TestServerObject, nullptr, CLSCTX_INPROC_SERVER,
                                                    IID_IUnknown, reinterpret_cast<void**>(&object)));
    // The count goes to 1 here and to 2 with the next call. The refused change of model adds
    // nothing, so exactly two CoUninitialize calls bring it back to 0.
    EXPECT_EQ(S_OK, CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    EXPECT_EQ(S_FALSE, CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    EXPECT_EQ(RPC_E_CHANGED_MODE, CoInitialize(nullptr));
    CoUninitialize();
    // One initialisation is left. No server is registered by this test, so the creation may well
    // fail; what matters is that it gets past the initialisation check.
    EXPECT_NE(CO_E_NOTINITIALIZED, CoCreateInstance(CLSID_TestServerObject, nullptr, CLSCTX_INPROC_SERVER,
                                                    IID_IUnknown, reinterpret_cast<void**>(&object)));
    CoUninitialize();
    EXPECT_EQ(CO_E_NOTINITIALIZED, CoCreateInstance(CLSID_TestServerObject, nullptr, CLSCTX_INPROC_SERVER,
                                                    IID_IUnknown, reinterpret_cast<void**>(&object)));
    // With the count back at 0 the thread is free to choose the other model, so the call refused
    // above now succeeds.
    EXPECT_EQ(S_OK, CoInitialize(nullptr));
    CoUninitialize();
  }).join();
}

} // namespace
