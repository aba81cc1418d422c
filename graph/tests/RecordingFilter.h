// A filter without pins that answers one interface and writes down every call made to it, in
// order, so a test can check what a wrapper tells its filter.
#pragma once

#include "CSystemDeviceEnum.h"
#include "streams.h"

#include <string>
#include <vector>

template <class TInterface, const GUID& kInterfaceId>
class TRecordingFilter : public CBaseFilter, public TInterface {
public:
  TRecordingFilter(LPUNKNOWN outer, REFCLSID classId) : CBaseFilter(NAME("Recording Filter"), outer, &mLock, classId) {}

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override
  {
    if (iid == kInterfaceId)
      return GetInterface(static_cast<TInterface*>(this), object);
    return CBaseFilter::NonDelegatingQueryInterface(iid, object);
  }
  int GetPinCount() override { return 0; }
  CBasePin* GetPin(int) override { return nullptr; }

  static inline std::vector<std::string> sCalls;

protected:
  static HRESULT Note(const std::string& call)
  {
    sCalls.push_back(call);
    return S_OK;
  }
  static std::string Flag(bool value) { return value ? "true" : "false"; }

private:
  CCritSec mLock;
};

// Serves the recording filter under its class identifier, in this process only.
template <class TFilter, const GUID& kClassId>
bool ServeRecordingFilter()
{
  static const QZ_CLASS_ENTRY kEntry[] = {{&kClassId, [](LPUNKNOWN outer, REFIID iid, LPVOID* object) {
                                            return QzHandOutObject(new TFilter(outer), iid, object);
                                          }}};
  QzRegisterClasses(kEntry, 1);
  return true;
}
