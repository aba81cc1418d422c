/*
 * Finds a filter's pins by walking its pin enumerator and putting a test to those of the wanted
 * direction. FindPin does the walk and the reference counting, while the public finders supply the
 * test: PinOffersType for media types, a substring search for names. A pin that is returned
 * carries a reference the caller must release.
 */
#include "UDirectShowPins.h"

#include "windows.h"

#include <cstring>
#include <functional>

namespace {

// ConnectedTo adds a reference to the partner, dropped at once. Any result but VFW_E_NOT_CONNECTED
// counts as connected, other errors included.
bool IsConnected(IPin* pin)
{
  IPin* partner = nullptr;
  HRESULT result = pin->ConnectedTo(&partner);
  if (partner)
    partner->Release();
  return result != VFW_E_NOT_CONNECTED;
}

// The first pin of the direction that the test accepts, with a reference; the others are
// released.
IPin* FindPin(IBaseFilter* filter, bool input, const std::function<bool(IPin*, const PIN_INFO&)>& accept)
{
  IEnumPins* pins = nullptr;
  if (!filter || FAILED(filter->EnumPins(&pins)) || !pins)
    return nullptr;
  pins->Reset();
  IPin* found = nullptr;
  IPin* pin = nullptr;
  while (!found && pins->Next(1, &pin, nullptr) == S_OK) {
    PIN_INFO info{};
    if (SUCCEEDED(pin->QueryPinInfo(&info))) {
      // QueryPinInfo adds a reference to the owning filter; without this release each pin looked
      // at would leak one.
      if (info.pFilter)
        info.pFilter->Release();
      if (info.dir == (input ? PINDIR_INPUT : PINDIR_OUTPUT) && accept(pin, info)) {
        // The continue skips the Release below, so the enumerator's reference passes to the
        // caller.
        found = pin;
        continue;
      }
    }
    pin->Release();
  }
  pins->Release();
  return found;
}

} // namespace

IPin* FindPinByType(IBaseFilter* filter, bool input, GUID major, GUID sub)
{
  return FindPin(filter, input, [&](IPin* pin, const PIN_INFO&) { return PinOffersType(pin, major, sub, nullptr); });
}

IPin* FindPinByName(IBaseFilter* filter, bool input, const char* text)
{
  if (!text)
    return nullptr;
  return FindPin(filter, input, [&](IPin*, const PIN_INFO& info) {
    char name[MAX_PIN_NAME * 4] = {};
    WideCharToMultiByte(CP_ACP, 0, info.achName, -1, name, sizeof(name), nullptr, nullptr);
    return std::strstr(name, text) != nullptr;
  });
}

bool PinOffersType(IPin* pin, GUID major, GUID sub, AM_MEDIA_TYPE** found)
{
  if (!pin)
    return false;
  // With no type asked for, nothing is enumerated and found is not written, even when the answer
  // is true.
  if (IsEqualGUID(major, GUID_NULL) && IsEqualGUID(sub, GUID_NULL))
    return !IsConnected(pin);
  IEnumMediaTypes* types = nullptr;
  if (FAILED(pin->EnumMediaTypes(&types)) || !types)
    return false;
  types->Reset();
  bool matched = false;
  AM_MEDIA_TYPE* type = nullptr;
  while (!matched && !IsConnected(pin) && types->Next(1, &type, nullptr) == S_OK && type) {
    if (!FAILED(pin->QueryAccept(type))) {
      if (IsEqualGUID(major, GUID_NULL))
        matched = IsEqualGUID(type->subtype, sub);
      else
        matched = IsEqualGUID(type->majortype, major) &&
                  (IsEqualGUID(sub, GUID_NULL) || IsEqualGUID(type->subtype, sub));
    }
    // A match belongs to the caller only if found was given; otherwise it is freed here like the
    // rejected types.
    if (matched && found)
      *found = type;
    else
      DeleteMediaType(type);
  }
  types->Release();
  return matched;
}

bool IsUncompressedVideo(const BITMAPINFOHEADER* header)
{
  if (!header)
    return false;
  const DWORD compression = header->biCompression;
  // The first field of these YUV sub types is their four-character code, the same value
  // biCompression holds.
  return compression == BI_RGB || compression == BI_BITFIELDS || compression == MEDIASUBTYPE_YUY2.Data1 ||
         compression == MEDIASUBTYPE_YVYU.Data1 || compression == MEDIASUBTYPE_UYVY.Data1 ||
         compression == MEDIASUBTYPE_YV12.Data1;
}
