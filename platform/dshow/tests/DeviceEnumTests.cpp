/*
 * Lists device categories through the system device enumerator, checks the names of each moniker
 * and binds monikers to filters that are then connected in a real graph. The fixture owns one
 * enumerator and one graph per test. List walks a category and hands back names and bound filters
 * at matching indexes, and Connect joins two filters by their first free-standing pins of the
 * right direction. Filters are added, connected, removed and released in that order, so the graph
 * is empty again for the next encoder. The last test covers strings and variants, without a graph.
 */
#include "CCompressorTable.h"
#include "CDeviceMoniker.h"
#include "TestFilters.h"
#include "WriterTestSources.h"
#include "dshow_writers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Both names are copies, so they stay valid after the moniker, its variant and its display name
// string are gone.
struct SListed {
  std::u16string displayName;
  std::u16string friendlyName;
};

// Accepts a null pointer and leaves null behind, so TearDown can run after a SetUp that stopped
// halfway.
template <class Interface>
void Drop(Interface*& object)
{
  if (object)
    object->Release();
  object = nullptr;
}

// The caller owns the reference returned and must release it. A filter without a pin of the wanted
// direction gives null.
IPin* FirstPin(IBaseFilter* filter, PIN_DIRECTION wanted)
{
  IEnumPins* pins = nullptr;
  if (FAILED(filter->EnumPins(&pins)))
    return nullptr;
  IPin* pin = nullptr;
  while (pins->Next(1, &pin, nullptr) == S_OK) {
    PIN_DIRECTION direction;
    pin->QueryDirection(&direction);
    if (direction == wanted)
      break;
    // Besides releasing the pin that does not match, this sets it to null, which becomes the
    // result when the enumerator runs out.
    Drop(pin);
  }
  pins->Release();
  return pin;
}

// Widens char by char without decoding, so it holds for ASCII text only.
std::u16string Wide(const std::string& text)
{
  return std::u16string(text.begin(), text.end());
}

class DeviceEnumTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER, IID_ICreateDevEnum,
                                     reinterpret_cast<void**>(&mDevices)));
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                     reinterpret_cast<void**>(&mGraph)));
  }
  void TearDown() override
  {
    // The interfaces have to go before CoUninitialize, which closes COM for this thread.
    Drop(mGraph);
    Drop(mDevices);
    CoUninitialize();
  }
  // Every moniker of the category with its names; each is also bound, into filters when given.
  std::vector<SListed> List(REFCLSID category, std::vector<IBaseFilter*>* filters)
  {
    std::vector<SListed> listed;
    IEnumMoniker* monikers = nullptr;
    HRESULT result = mDevices->CreateClassEnumerator(category, &monikers, 0);
    // An empty category is a success code with no enumerator, not an enumerator over nothing, so
    // there is nothing to walk or release.
    if (result == S_FALSE) {
      EXPECT_EQ(nullptr, monikers);
      return listed;
    }
    EXPECT_EQ(S_OK, result);
    IMoniker* moniker = nullptr;
    while (monikers && monikers->Next(1, &moniker, nullptr) == S_OK) {
      LPOLESTR name = nullptr;
      EXPECT_EQ(S_OK, moniker->GetDisplayName(nullptr, nullptr, &name));
      IPropertyBag* bag = nullptr;
      EXPECT_EQ(S_OK, moniker->BindToStorage(nullptr, nullptr, IID_IPropertyBag, reinterpret_cast<void**>(&bag)));
      VARIANT friendly;
      VariantInit(&friendly);
      EXPECT_EQ(S_OK, bag->Read(u"FriendlyName", &friendly, nullptr));
      EXPECT_EQ(VT_BSTR, friendly.vt);
      // A property that is not there must fail without touching the variant: the friendly name
      // read just before is still in it and is copied next.
      EXPECT_EQ(E_INVALIDARG, bag->Read(u"CLSID", &friendly, nullptr));
      // Copies both strings while they are alive; VariantClear and CoTaskMemFree free the
      // originals below.
      listed.push_back({name, friendly.bstrVal});
      VariantClear(&friendly);
      bag->Release();
      CoTaskMemFree(name);
      if (filters) {
        IBaseFilter* filter = nullptr;
        EXPECT_EQ(S_OK, moniker->BindToObject(nullptr, nullptr, IID_IBaseFilter, reinterpret_cast<void**>(&filter)));
        // Stored even when binding failed, so that filters[i] and listed[i] keep describing the
        // same moniker. The caller owns the references.
        filters->push_back(filter);
      }
      moniker->Release();
    }
    if (monikers)
      monikers->Release();
    return listed;
  }
  HRESULT Connect(IBaseFilter* from, IBaseFilter* to)
  {
    IPin* out = FirstPin(from, PINDIR_OUTPUT);
    IPin* in = FirstPin(to, PINDIR_INPUT);
    // ConnectDirect puts no other filter in between, so success means that these two pins agreed
    // by themselves. A missing pin counts as a failure.
    HRESULT result = out && in ? mGraph->ConnectDirect(out, in, nullptr) : E_FAIL;
    Drop(out);
    Drop(in);
    return result;
  }
  // Returns its argument so that a newly made filter can be passed straight in. The caller's
  // reference stays the caller's; SUCCEEDED also admits the success code for a duplicate name.
  IBaseFilter* Add(IBaseFilter* filter, const char16_t* name)
  {
    EXPECT_TRUE(SUCCEEDED(mGraph->AddFilter(filter, name)));
    return filter;
  }

  ICreateDevEnum* mDevices = nullptr;
  IGraphBuilder* mGraph = nullptr;
};

TEST_F(DeviceEnumTest, VideoCompressorsAreTheTablesPresentEncodersAndEachConnects)
{
  std::vector<IBaseFilter*> filters;
  std::vector<SListed> listed = List(CLSID_VideoCompressorCategory, &filters);
  ASSERT_EQ(size_t(CCompressorTable::VideoCount()), listed.size());
  ASSERT_GT(listed.size(), 0u);
  for (size_t i = 0; i < listed.size(); ++i) {
    // Relies on the enumerator keeping the table's order: entry i is compared with moniker i.
    const SVideoCompressorEntry* entry = CCompressorTable::Video(int(i));
    SCOPED_TRACE(entry->displayName);
    EXPECT_EQ(u"@device:cm:{33D9A760-90C8-11D0-BD43-00A0C911CE86}\\" + Wide(entry->displayName), listed[i].displayName);
    EXPECT_EQ(Wide(entry->friendlyName), listed[i].friendlyName);
    ASSERT_NE(nullptr, filters[i]);
    IBaseFilter* source = Add(MakeSlideSource(720, 480, {{{10, 20, 30}, {200, 100, 50}, 1.0}}), u"Slides");
    IBaseFilter* converter = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_Colour, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                     reinterpret_cast<void**>(&converter)));
    Add(converter, u"RGB Converter");
    Add(filters[i], u"Compressor");
    EXPECT_EQ(S_OK, Connect(source, converter));
    EXPECT_EQ(S_OK, Connect(converter, filters[i]));
    // Emptying the graph on each pass gives the next encoder the same start. The Release drops the
    // test's own reference, including the one List stored in filters.
    for (IBaseFilter* filter : {source, converter, filters[i]}) {
      EXPECT_EQ(S_OK, mGraph->RemoveFilter(filter));
      filter->Release();
    }
  }
}

TEST_F(DeviceEnumTest, AudioCompressorsCarryTheirTagBeforeTheNameAndEachConnects)
{
  std::vector<IBaseFilter*> filters;
  std::vector<SListed> listed = List(CLSID_AudioCompressorCategory, &filters);
  ASSERT_EQ(size_t(CCompressorTable::AudioCount()), listed.size());
  ASSERT_GT(listed.size(), 0u);
  // Pins the format down by a literal: tag 1 followed by the name PCM, with no separator, gives
  // 1PCM.
  EXPECT_EQ(u"@device:cm:{33D9A761-90C8-11D0-BD43-00A0C911CE86}\\1PCM", listed[0].displayName);
  for (size_t i = 0; i < listed.size(); ++i) {
    const SAudioCompressorEntry* entry = CCompressorTable::Audio(int(i));
    SCOPED_TRACE(entry->friendlyName);
    EXPECT_EQ(u"@device:cm:{33D9A761-90C8-11D0-BD43-00A0C911CE86}\\" +
                  Wide(std::to_string(entry->formatTag) + entry->friendlyName),
              listed[i].displayName);
    EXPECT_EQ(Wide(entry->friendlyName), listed[i].friendlyName);
    ASSERT_NE(nullptr, filters[i]);
    IBaseFilter* tone = Add(MakeToneSource(44100, 2, 1.0), u"Tone");
    Add(filters[i], u"Compressor");
    EXPECT_EQ(S_OK, Connect(tone, filters[i]));
    for (IBaseFilter* filter : {tone, filters[i]}) {
      EXPECT_EQ(S_OK, mGraph->RemoveFilter(filter));
      filter->Release();
    }
  }
}

// Capture devices are whatever hardware the machine has: none is normal, and every device
// listed has a name after the device prefix.
TEST_F(DeviceEnumTest, CaptureCategoriesListOnlyHardwareInputs)
{
  IEnumMoniker* monikers = nullptr;
  for (const GUID* category : {&CLSID_VideoInputDeviceCategory, &CLSID_AudioInputDeviceCategory}) {
    // A null filter list means names only, so the machine's devices are not bound here.
    for (const SListed& device : List(*category, nullptr))
      EXPECT_EQ(u"@device:pnp:\\" + device.friendlyName, device.displayName);
    // A machine without such hardware has an empty category: no enumerator at all.
    if (CSystemDeviceEnum::ListCategory(*category).empty()) {
      EXPECT_EQ(S_FALSE, mDevices->CreateClassEnumerator(*category, &monikers, 0));
      EXPECT_EQ(nullptr, monikers);
    }
  }
  // A class that is not a category answers just like an empty category.
  EXPECT_EQ(S_FALSE, mDevices->CreateClassEnumerator(CLSID_FilterGraph, &monikers, 0));
  EXPECT_EQ(nullptr, monikers);
  EXPECT_EQ(E_POINTER, mDevices->CreateClassEnumerator(CLSID_VideoCompressorCategory, nullptr, 0));
}

// The binding path of capture monikers, fed a table of inputs that need no hardware: the
// test sources of libavdevice's filter input, and a device that does not exist.
TEST_F(DeviceEnumTest, CaptureMonikersBindToACaptureSourceOfTheirDevice)
{
  std::vector<SDeviceEntry> entries = CSystemDeviceEnum::CaptureEntries({
      {"lavfi", "testsrc=size=64x48:rate=10", "Test Camera\nwith a second line", true},
      {"lavfi", "sine=frequency=440:sample_rate=8000", "Test Microphone", false},
      {"video4linux2", "/dev/qz-no-such-video", "Missing Camera", true},
  });
  // The device that does not exist is still counted: its absence shows only when it is bound.
  ASSERT_EQ(3u, entries.size());
  // Only the first line of the description becomes the name; the text after the line break is
  // dropped.
  EXPECT_EQ(u"@device:pnp:\\Test Camera", entries[0].displayName);
  EXPECT_EQ(u"Test Camera", entries[0].friendlyName);

  IBaseFilter* missing = nullptr;
  EXPECT_EQ(VFW_E_NOT_FOUND, entries[2].bind(&missing));
  EXPECT_EQ(nullptr, missing);

  IBaseFilter* microphone = nullptr;
  ASSERT_EQ(S_OK, entries[1].bind(&microphone));
  IPin* sound = FirstPin(microphone, PINDIR_OUTPUT);
  ASSERT_NE(nullptr, sound);
  IEnumMediaTypes* types = nullptr;
  ASSERT_EQ(S_OK, sound->EnumMediaTypes(&types));
  AM_MEDIA_TYPE* type = nullptr;
  ASSERT_EQ(S_OK, types->Next(1, &type, nullptr));
  EXPECT_EQ(MEDIASUBTYPE_PCM, type->subtype);
  // The 8000 comes from sample_rate in the input's description, which shows that the text reached
  // the device.
  EXPECT_EQ(8000u, reinterpret_cast<const WAVEFORMATEX*>(type->pbFormat)->nSamplesPerSec);
  DeleteMediaType(type);
  types->Release();
  sound->Release();
  microphone->Release();

  // The camera through its moniker, as the engine binds it, run into the test sink.
  IEnumMoniker* monikers = nullptr;
  ASSERT_EQ(S_OK, CEnumDeviceMonikers::Create(entries, 0, &monikers));
  IMoniker* moniker = nullptr;
  ASSERT_EQ(S_OK, monikers->Next(1, &moniker, nullptr));
  IBaseFilter* camera = nullptr;
  ASSERT_EQ(S_OK, moniker->BindToObject(nullptr, nullptr, IID_IBaseFilter, reinterpret_cast<void**>(&camera)));
  moniker->Release();
  monikers->Release();
  HRESULT result = S_OK;
  auto* sink = new CTestSink(nullptr, &result);
  sink->AddRef();
  ASSERT_EQ(S_OK, mGraph->AddFilter(camera, u"Video Capture"));
  ASSERT_EQ(S_OK, mGraph->AddFilter(sink, u"Sink"));
  IPin* capture = nullptr;
  ASSERT_EQ(S_OK, camera->FindPin(u"Capture", &capture));
  ASSERT_EQ(S_OK, mGraph->ConnectDirect(capture, sink->GetPin(0), nullptr));
  IMediaControl* control = nullptr;
  ASSERT_EQ(S_OK, mGraph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control)));
  ASSERT_TRUE(SUCCEEDED(control->Run()));
  std::vector<ReceivedSample> samples;
  // Polls for at most 100 * 50 ms = 5 s and leaves as soon as three samples have arrived.
  for (int wait = 0; wait < 100 && samples.size() < 3; ++wait) {
    Sleep(50);
    samples = sink->Samples();
  }
  control->Stop();
  ASSERT_GE(samples.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(64 * 48 * 4, samples[i].size);
    // Times are in units of 100 ns, so rate=10 puts samples 0, 1 and 2 at 0, 1000000 and 2000000.
    EXPECT_EQ(REFERENCE_TIME(i) * 1000000, samples[i].start) << "ten frames a second";
  }
  control->Release();
  capture->Release();
  EXPECT_EQ(S_OK, mGraph->RemoveFilter(camera));
  EXPECT_EQ(S_OK, mGraph->RemoveFilter(sink));
  camera->Release();
  sink->Release();
}

TEST(VariantTest, StringsCarryTheirLengthAndClearingEmptiesTheVariant)
{
  BSTR text = SysAllocString(u"FriendlyName");
  EXPECT_EQ(12u, SysStringLen(text));
  EXPECT_EQ(std::u16string(u"FriendlyName"), std::u16string(text));
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_BSTR;
  // The variant takes the string over: VariantClear frees it, so text must not be freed or read
  // afterwards.
  value.bstrVal = text;
  EXPECT_EQ(S_OK, VariantClear(&value));
  EXPECT_EQ(VT_EMPTY, value.vt);
  // A null source is expected to give a real string of length 0 with its terminator, which is why
  // empty[0] can be read.
  BSTR empty = SysAllocString(nullptr);
  EXPECT_EQ(0u, SysStringLen(empty));
  EXPECT_EQ(u'\0', empty[0]);
  SysFreeString(empty);
  SysFreeString(nullptr);
  EXPECT_EQ(0u, SysStringLen(nullptr));
}

} // namespace
