/*
 * Walks one category of the system device enumerator and hands each moniker to a callback with its
 * two names. ForEachDeviceMoniker keeps the enumerators and the loop, VisitMoniker gathers the
 * names and ReadFriendlyName opens the moniker's property bag. COM must be initialised on the
 * calling thread, because the walk starts with CoCreateInstance.
 */
#include "UDeviceMonikers.h"

#include "afx.h"

namespace {

bool ReadFriendlyName(IMoniker* moniker, CString& name)
{
  IPropertyBag* properties = nullptr;
  if (FAILED(moniker->BindToStorage(nullptr, nullptr, IID_IPropertyBag, reinterpret_cast<void**>(&properties))) ||
      !properties)
    return false;
  VARIANT value;
  VariantInit(&value);
  bool read = SUCCEEDED(properties->Read(u"FriendlyName", &value, nullptr)) && value.vt == VT_BSTR;
  if (read)
    name = CString(value.bstrVal);
  VariantClear(&value);
  properties->Release();
  return read;
}

// False when visit asked to stop.
bool VisitMoniker(IMoniker* moniker,
                  const std::function<bool(IMoniker*, const char*, const char*)>& visit)
{
  LPOLESTR wide = nullptr;
  if (FAILED(moniker->GetDisplayName(nullptr, nullptr, &wide)) || !wide)
    return true;
  CString displayName(wide);
  CoTaskMemFree(wide);
  CString friendlyName;
  // A moniker without a friendly name is skipped and the walk goes on; only visit's own false ends
  // it.
  return !ReadFriendlyName(moniker, friendlyName) || visit(moniker, displayName, friendlyName);
}

} // namespace

void ForEachDeviceMoniker(REFGUID category,
                          const std::function<bool(IMoniker*, const char*, const char*)>& visit)
{
  ICreateDevEnum* devices = nullptr;
  if (FAILED(CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER, IID_ICreateDevEnum,
                              reinterpret_cast<void**>(&devices))) ||
      !devices)
    return;
  IEnumMoniker* monikers = nullptr;
  // An empty category gives S_FALSE, a success code, and a null enumerator, so SUCCEEDED would not
  // be enough here.
  if (devices->CreateClassEnumerator(category, &monikers, 0) == S_OK && monikers) {
    monikers->Reset();
    IMoniker* moniker = nullptr;
    bool going = true;
    while (going && monikers->Next(1, &moniker, nullptr) == S_OK && moniker) {
      going = VisitMoniker(moniker, visit);
      moniker->Release();
      moniker = nullptr;
    }
    monikers->Release();
  }
  devices->Release();
}
