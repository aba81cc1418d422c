// The system device enumerator: one moniker per device or installed codec of a category. The
// compressors are those of the compressor table whose encoder this FFmpeg build has; the
// capture categories hold the video4linux2 and ALSA hardware inputs, and are empty on a
// machine without them.
#pragma once

#include "CCaptureDeviceList.h"
#include "CUnknown.h"

#include <functional>
#include <string>
#include <vector>

struct SDeviceEntry {
  std::u16string displayName;
  std::u16string friendlyName;
  std::function<HRESULT(IBaseFilter** filter)> bind;
};

// Hands out an interface of a new object, which goes again when that fails.
template <class TObject>
HRESULT QzHandOutObject(TObject* made, REFIID iid, void** object)
{
  if (!object)
    return E_POINTER;
  *object = nullptr;
  if (!made)
    return E_OUTOFMEMORY;
  made->NonDelegatingAddRef();
  HRESULT result = made->NonDelegatingQueryInterface(iid, object);
  made->NonDelegatingRelease();
  return result;
}

class CSystemDeviceEnum : public CUnknown, public ICreateDevEnum {
public:
  explicit CSystemDeviceEnum(LPUNKNOWN outer) : CUnknown(NAME("System device enumerator"), outer) {}
  static HRESULT Create(LPUNKNOWN outer, REFIID iid, LPVOID* object);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;
  STDMETHODIMP CreateClassEnumerator(REFCLSID category, IEnumMoniker** enumerator, DWORD flags) override;

  // The devices of a category as they are at the time of the call.
  static std::vector<SDeviceEntry> ListCategory(REFCLSID category);
  // The monikers of capture inputs, named "@device:pnp:\" and the first line of the
  // description; each binds to a capture source reading its device.
  static std::vector<SDeviceEntry> CaptureEntries(const std::vector<SCaptureDevice>& devices);
};
