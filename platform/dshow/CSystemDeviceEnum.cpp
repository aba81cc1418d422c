/*
 * Lists codecs and capture devices by category and hands them out as monikers. Each entry joins a
 * display name, a friendly name and a function that creates the filter, so listing a category
 * creates no filters. CreateClassEnumerator builds the list through ListCategory at every call and
 * gives it to the moniker enumerator.
 */
#include "CSystemDeviceEnum.h"

#include "CCaptureSourceFilter.h"
#include "CCompressorTable.h"
#include "CDeviceMoniker.h"
#include "win_nls.h"

#include <new>

namespace {

std::u16string Wide(const char* text)
{
  // With -1 as the source length the count includes the terminator: "abc" gives 4 and a string of
  // 3. A count of 1 is empty text and 0 a failed conversion; both give an empty string.
  int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (length <= 1)
    return std::u16string();
  std::u16string result(size_t(length - 1), u'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, result.data(), length);
  return result;
}

// Codec monikers are named "@device:cm:{category}\" and the codec's name.
std::u16string CodecPrefix(REFCLSID category)
{
  // A GUID in braces takes 38 characters and a terminator, so 40 is enough.
  OLECHAR text[40] = {};
  StringFromGUID2(category, text, 40);
  return u"@device:cm:" + std::u16string(text) + u"\\";
}

std::vector<SDeviceEntry> VideoCompressors(REFCLSID category)
{
  std::vector<SDeviceEntry> entries;
  // The table ends at the first null entry. The function keeps the entry's pointer and not a copy,
  // so the entry must outlive the monikers.
  for (int i = 0; const SVideoCompressorEntry* entry = CCompressorTable::Video(i); ++i)
    entries.push_back({CodecPrefix(category) + Wide(entry->displayName), Wide(entry->friendlyName),
                       [entry](IBaseFilter** filter) { return CCompressorTable::CreateVideoCompressor(*entry, filter); }});
  return entries;
}

std::vector<SDeviceEntry> AudioCompressors(REFCLSID category)
{
  std::vector<SDeviceEntry> entries;
  for (int i = 0; const SAudioCompressorEntry* entry = CCompressorTable::Audio(i); ++i)
    entries.push_back({CodecPrefix(category) + Wide(CCompressorTable::AudioDisplayName(*entry).c_str()),
                       Wide(entry->friendlyName),
                       [entry](IBaseFilter** filter) { return CCompressorTable::CreateAudioCompressor(*entry, filter); }});
  return entries;
}

} // namespace

HRESULT CSystemDeviceEnum::Create(LPUNKNOWN outer, REFIID iid, LPVOID* object)
{
  if (outer)
    return CLASS_E_NOAGGREGATION;
  return QzHandOutObject(new (std::nothrow) CSystemDeviceEnum(nullptr), iid, object);
}

STDMETHODIMP CSystemDeviceEnum::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (iid == IID_ICreateDevEnum)
    return GetInterface(static_cast<ICreateDevEnum*>(this), object);
  return CUnknown::NonDelegatingQueryInterface(iid, object);
}

std::vector<SDeviceEntry> CSystemDeviceEnum::ListCategory(REFCLSID category)
{
  if (category == CLSID_VideoCompressorCategory)
    return VideoCompressors(category);
  if (category == CLSID_AudioCompressorCategory)
    return AudioCompressors(category);
  if (category == CLSID_VideoInputDeviceCategory)
    return CaptureEntries(CCaptureDeviceList::Video());
  if (category == CLSID_AudioInputDeviceCategory)
    return CaptureEntries(CCaptureDeviceList::Audio());
  // An unknown category looks the same as one without devices.
  return {};
}

std::vector<SDeviceEntry> CSystemDeviceEnum::CaptureEntries(const std::vector<SCaptureDevice>& devices)
{
  std::vector<SDeviceEntry> entries;
  for (const SCaptureDevice& device : devices) {
    // Only the first line of the description is the name: "Camera\nFront" gives "Camera". Without
    // a line break, find returns npos and substr keeps the whole text.
    std::u16string friendly = Wide(device.description.substr(0, device.description.find('\n')).c_str());
    // The device is captured by value, so the filter can still be created after the list passed in
    // has gone.
    entries.push_back({u"@device:pnp:\\" + friendly, friendly, [device](IBaseFilter** filter) {
                         return CCaptureSourceFilter::Create(device.format.c_str(), device.device,
                                                             device.video ? AVMEDIA_TYPE_VIDEO : AVMEDIA_TYPE_AUDIO,
                                                             filter);
                       }});
  }
  return entries;
}

STDMETHODIMP CSystemDeviceEnum::CreateClassEnumerator(REFCLSID category, IEnumMoniker** enumerator, DWORD)
{
  if (!enumerator)
    return E_POINTER;
  *enumerator = nullptr;
  std::vector<SDeviceEntry> entries = ListCategory(category);
  // S_FALSE counts as success although the enumerator is null, so callers have to compare with
  // S_OK before using it.
  if (entries.empty())
    return S_FALSE;
  return CEnumDeviceMonikers::Create(std::move(entries), 0, enumerator);
}
