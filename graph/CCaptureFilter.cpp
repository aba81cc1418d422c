/*
 * Finds a hardware device by category and name, binds its filter and adds it to the graph. For
 * audio devices, Create then lists the input pins as connectors and switches on the chosen one.
 * Release drops that list along with the filter, so connector pointers handed out earlier are
 * valid only until then or until the list is filled again.
 */
#include "CCaptureFilter.h"

#include "CDirectShowGraph.h"
#include "UComInterfaces.h"
#include "UDeviceMonikers.h"
#include "UWideString.h"
#include "dshow_audio_mixer.h"

#include <cstring>
#include <functional>
#include <strings.h>

namespace {

// The text after the first backslash, or the whole text without one.
const char* AfterFirstBackslash(const char* text)
{
  const char* backslash = strchr(text, '\\');
  return backslash ? backslash + 1 : text;
}

// Each input pin of the filter in pin order with its name, until visit answers false.
void ForEachInputPin(IBaseFilter* filter, const std::function<bool(IPin* pin, const CString& name)>& visit)
{
  IEnumPins* pins = nullptr;
  if (!filter || FAILED(filter->EnumPins(&pins)) || !pins)
    return;
  pins->Reset();
  IPin* pin = nullptr;
  bool going = true;
  while (going && pins->Next(1, &pin, nullptr) == S_OK && pin) {
    PIN_INFO info{};
    if (SUCCEEDED(pin->QueryPinInfo(&info))) {
      // QueryPinInfo hands out a counted reference to the owning filter; without this release the
      // filter would never be freed.
      if (info.pFilter)
        info.pFilter->Release();
      info.achName[MAX_PIN_NAME - 1] = 0;
      if (info.dir == PINDIR_INPUT)
        going = visit(pin, CString(info.achName));
    }
    // The pin is valid only during the visit. A visitor that wants to keep it has to add a
    // reference of its own.
    pin->Release();
    pin = nullptr;
  }
  pins->Release();
}

} // namespace

CCaptureFilter::CCaptureFilter(CDirectShowGraph* graph, const char* name, REFGUID category)
    : CInputFilter(graph, name), mCategory(category)
{
}

bool CCaptureFilter::Create()
{
  return CreateHardwareFilter();
}

bool CCaptureFilter::CreateHardwareFilter()
{
  // A filter that is already held makes this fail, and the Release below drops that one as well.
  // Call Release before creating again.
  IGraphBuilder* builder = GetGraph() ? GetGraph()->GetGraph() : nullptr;
  if (!GetFilter() && builder && CreateHardwareFilterByCategory(mCategory) &&
      SUCCEEDED(builder->AddFilter(GetFilter(), ToWideString(GetName()).c_str())))
    return true;
  Release();
  return false;
}

bool CCaptureFilter::CreateHardwareFilterByCategory(GUID category)
{
  ForEachDeviceMoniker(category, [this](IMoniker* moniker, const char*, const char* friendlyName) {
    // A device that matches by name but cannot be bound does not end the search; a later one of
    // the same name gets its turn. The visit stops at the first filter obtained.
    if (SameName(mDeviceName, friendlyName)) {
      IBaseFilter* filter = nullptr;
      if (SUCCEEDED(moniker->BindToObject(nullptr, nullptr, IID_IBaseFilter, reinterpret_cast<void**>(&filter))) &&
          filter)
        SetFilter(filter);
    }
    return GetFilter() == nullptr;
  });
  return GetFilter() != nullptr;
}

bool CCaptureFilter::SameName(const char* a, const char* b)
{
  // "Wave\Line In" and "line in" count as the same. Only the first backslash cuts, so "a\b\c" is
  // compared as "b\c". Null is treated as empty text.
  return strcasecmp(AfterFirstBackslash(a ? a : ""), AfterFirstBackslash(b ? b : "")) == 0;
}

CVideoCapture::CVideoCapture(CDirectShowGraph* graph, const char* name)
    : CCaptureFilter(graph, name, CLSID_VideoInputDeviceCategory)
{
}

CAudioCapture::CAudioCapture(CDirectShowGraph* graph, const char* name)
    : CCaptureFilter(graph, name, CLSID_AudioInputDeviceCategory)
{
}

CAudioCapture::~CAudioCapture()
{
  ClearAudioConnectors();
}

bool CAudioCapture::Create()
{
  if (!CCaptureFilter::Create())
    return false;
  PopulateAudioConnectors();
  // A connector that is missing or cannot be switched on does not fail Create; the device then
  // records with its inputs as they were.
  ActivateAudioConnector();
  return true;
}

void CAudioCapture::Release()
{
  ClearAudioConnectors();
  CCaptureFilter::Release();
}

void CAudioCapture::PopulateAudioConnectors()
{
  // Filling the list again deletes the old connectors, so a repeated call gives no duplicates.
  ClearAudioConnectors();
  ForEachInputPin(GetFilter(), [this](IPin*, const CString& name) {
    auto* connector = new CCaptureConnector;
    connector->SetName(name);
    AddAudioConnector(connector);
    return true;
  });
}

void CAudioCapture::ClearAudioConnectors()
{
  // The connectors are deleted through the list, so this has to come before RemoveAll forgets the
  // pointers.
  for (int i = 0; i < mConnectors.GetItemCount(); ++i)
    delete static_cast<CCaptureConnector*>(mConnectors.GetAt(i));
  mConnectors.RemoveAll();
}

CCaptureConnector* CAudioCapture::GetAudioConnector(long index) const
{
  return index < 0 || index >= GetAudioConnectorCount() ? nullptr
                                                         : static_cast<CCaptureConnector*>(mConnectors.GetAt(int(index)));
}

CCaptureConnector* CAudioCapture::FindAudioConnector(const char* name) const
{
  // Looser than ActivateAudioConnector: case and any text up to the first backslash are ignored
  // here, so a name found this way may still not switch an input on. Pass on the connector's own
  // name instead.
  for (long i = 0; i < GetAudioConnectorCount(); ++i)
    if (SameName(GetAudioConnector(i)->GetName(), name))
      return GetAudioConnector(i);
  return nullptr;
}

void CAudioCapture::ActivateAudioConnector()
{
  if (mAudioConnector.IsEmpty() || !GetFilter())
    return;
  ForEachInputPin(GetFilter(), [this](IPin* pin, const CString& name) {
    // Compared exactly. The first pin with the name is switched on and the visit ends, so a second
    // pin of the same name is left alone.
    if (name != mAudioConnector)
      return true;
    ActivateInputPin(pin);
    return false;
  });
}

void CAudioCapture::ActivateInputPin(IPin* pin)
{
  // A pin without the mixer interface is left as it is, without an error.
  auto* mixer = UComInterfaces::Query<IAMAudioInputMixer>(pin, IID_IAMAudioInputMixer);
  if (!mixer)
    return;
  mixer->put_Enable(TRUE);
  // Asks for automatic gain instead of a fixed level.
  mixer->put_MixLevel(AMF_AUTOMATICGAIN);
  mixer->Release();
}
