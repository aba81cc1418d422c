// COM in process: initialisation, creation of objects by class identifier, task memory and
// the contract of in-process server modules.
#pragma once

#include "com_unknown.h"

#define CLSCTX_INPROC_SERVER 0x1
#define CLSCTX_INPROC_HANDLER 0x2
#define CLSCTX_LOCAL_SERVER 0x4
#define CLSCTX_REMOTE_SERVER 0x10
#define CLSCTX_INPROC (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)
#define CLSCTX_ALL (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)

#define COINIT_MULTITHREADED 0x0
#define COINIT_APARTMENTTHREADED 0x2
#define COINIT_DISABLE_OLE1DDE 0x4
#define COINIT_SPEED_OVER_MEMORY 0x8

// Counted per thread: the first call answers S_OK, later ones S_FALSE, and each needs its
// CoUninitialize. A thread that asks for the other threading model gets RPC_E_CHANGED_MODE.
// When the last initialised thread uninitialises, unused server modules are unloaded.
HRESULT CoInitialize(LPVOID reserved);
HRESULT CoInitializeEx(LPVOID reserved, DWORD flags);
void CoUninitialize();

// The layer's own classes first, then the servers registered under
// HKEY_CLASSES_ROOT\CLSID\{...}\InprocServer32. A class with no entry gives
// REGDB_E_CLASSNOTREG; an uninitialised thread gets CO_E_NOTINITIALIZED.
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, LPVOID serverInfo, REFIID iid, LPVOID* object);
HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* object);
// Unloads the server modules whose DllCanUnloadNow answers S_OK.
void CoFreeUnusedLibraries();

LPVOID CoTaskMemAlloc(SIZE_T size);
LPVOID CoTaskMemRealloc(LPVOID memory, SIZE_T size);
void CoTaskMemFree(LPVOID memory);

// The exports of an in-process server module, looked up by these names.
typedef HRESULT (*LPFNGETCLASSOBJECT)(REFCLSID clsid, REFIID iid, LPVOID* object);
typedef HRESULT (*LPFNCANUNLOADNOW)();
typedef HRESULT (*LPFNREGISTERSERVER)();
#define QZ_EXPORT_GETCLASSOBJECT "DllGetClassObject"
#define QZ_EXPORT_CANUNLOADNOW "DllCanUnloadNow"
#define QZ_EXPORT_REGISTERSERVER "DllRegisterServer"
#define QZ_EXPORT_UNREGISTERSERVER "DllUnregisterServer"
// A module declares its exports with this, so they stay visible in a module built with
// hidden visibility.
#define QZ_SERVER_EXPORT extern "C" __attribute__((visibility("default")))

// The classes a layer library serves itself, listed in a table it registers when it loads.
typedef HRESULT (*QZ_CREATE_INSTANCE)(LPUNKNOWN outer, REFIID iid, LPVOID* object);
struct QZ_CLASS_ENTRY {
  const CLSID* clsid;
  QZ_CREATE_INSTANCE create;
};
// The table must live as long as the process; the first entry for a class wins.
void QzRegisterClasses(const QZ_CLASS_ENTRY* entries, int count);
