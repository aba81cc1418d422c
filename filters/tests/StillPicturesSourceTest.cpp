/*
 * Checks the still pictures source from registration to delivered frames, along with the mapper
 * entries of the module's three sources, its version record and its exported entry points. The
 * base fixture registers the module in a private store and makes a temporary folder for generated
 * pictures. The graph fixture adds a source, a recording sink and a filter graph: a test adds
 * slides, connects the pins, runs to the end and compares what the sink recorded. Blue values tell
 * the pictures apart, because blue is the first byte of an RGB32 pixel.
 */
#include "CFilterMapper.h"
#include "FilterModule.h"
#include "IQuickTimeColor.h"
#include "IScreenCaptureConfig.h"
#include "IStillPictures.h"
#include "TemporaryRegistry.h"
#include "TestFilters.h"
#include "windows.h"

#include <QColor>
#include <QImage>
#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

// An id that the module must refuse to serve.
DEFINE_GUID(kUnknownClass, 0x01234567, 0x89AB, 0xCDEF, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF);

// The module's entry of a class in the legacy filter category, or NULL.
const CRegisteredFilter* FindFilter(const std::vector<CRegisteredFilter>& filters, REFCLSID clsid)
{
  // The result points into the caller's vector and is valid only while that vector is unchanged.
  for (const CRegisteredFilter& filter : filters)
    if (filter.clsid == clsid)
      return &filter;
  return nullptr;
}

std::vector<CRegisteredFilter> ListedFilters()
{
  // Reads the category afresh on each call, so that a list taken after unregistering shows the
  // change.
  std::vector<CRegisteredFilter> filters;
  CFilterMapper::ListFilters(CLSID_LegacyAmFilterCategory, filters);
  return filters;
}

// A registry store of its own with the module registered through regsvr32.
class StillPicturesTest : public testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    ASSERT_EQ(0, Regsvr32(QZ_FILTERS));
    char pattern[] = "/tmp/qz-slides-XXXXXX";
    // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
    // array.
    ASSERT_NE(nullptr, mkdtemp(pattern));
    mFolder = pattern;
  }
  void TearDown() override
  {
    CoFreeUnusedLibraries();
    CoUninitialize();
    std::filesystem::remove_all(mFolder);
  }
  // A 4:3 picture of one colour, which fills a 4:3 frame.
  std::string Picture(const char* name, QColor colour)
  {
    // 80 by 60 has the shape of the default 640 by 480 frame, so scaling by 8 leaves no border and
    // the frame's first byte belongs to the picture.
    QImage image(80, 60, QImage::Format_RGB32);
    image.fill(colour);
    std::string path = mFolder + "/" + name;
    // BMP is lossless, so the exact colour values survive into the frame; the format is named here
    // and does not depend on the file's extension.
    image.save(QString::fromStdString(path), "BMP");
    return path;
  }

  TemporaryRegistry mStore;
  std::string mFolder;
};

TEST_F(StillPicturesTest, RegistrationMakesTheClassCreatableUntilUnregistered)
{
  IBaseFilter* filter = nullptr;
  ASSERT_EQ(S_OK, Create(CLSID_StillPicturesSource, IID_IBaseFilter, &filter));
  IStillPictures* slides = nullptr;
  ASSERT_EQ(S_OK, filter->QueryInterface(IID_IStillPictures, reinterpret_cast<void**>(&slides)));
  short width = 0;
  EXPECT_EQ(S_OK, slides->GetBitmapWidth(&width));
  EXPECT_EQ(640, width);
  double aspect = 0;
  EXPECT_EQ(S_OK, slides->GetAspectRatio(&aspect));
  // An exact comparison works because both sides are expected to be the same double, 4.0 / 3.0.
  EXPECT_EQ(4.0 / 3.0, aspect);
  IPin* pin = nullptr;
  EXPECT_EQ(S_OK, filter->FindPin(u"Video Pin", &pin));
  if (pin)
    pin->Release();
  slides->Release();
  filter->Release();

  // Both interfaces are released by now; unregistering must then make the same creation call fail.
  ASSERT_EQ(0, Regsvr32(std::string("/u ") + QZ_FILTERS));
  EXPECT_EQ(REGDB_E_CLASSNOTREG, Create(CLSID_StillPicturesSource, IID_IBaseFilter, &filter));
}

// Each source goes to the mapper as one video output pin, never picked by intelligent connection.
TEST_F(StillPicturesTest, EverySourceIsListedWithTheMapperUntilUnregistered)
{
  const struct {
    const GUID* clsid;
    const char* name;
  } sources[] = {
      {&CLSID_StillPicturesSource, "Quorvane Still Pictures"},
      {&CLSID_QuickTimeSource, "Quorvane QuickTime Decoder"},
      {&CLSID_ScreenCaptureSource, "Quorvane Screen Capture"},
  };
  std::vector<CRegisteredFilter> filters = ListedFilters();
  // The property page is registered for COM as well, but must not show up among the filters.
  EXPECT_EQ(nullptr, FindFilter(filters, CLSID_ScreenCapturePropertyPage)) << "a COM class, not a filter";
  for (const auto& source : sources) {
    const CRegisteredFilter* entry = FindFilter(filters, *source.clsid);
    ASSERT_NE(nullptr, entry) << source.name;
    EXPECT_EQ(source.name, entry->name);
    // 0x200000 is the merit DirectShow calls "do not use", which intelligent connection passes
    // over.
    EXPECT_EQ(0x200000u, entry->merit) << source.name;
    // The sizes are asserted before the first element is read, here and for the types below.
    ASSERT_EQ(1u, entry->pins.size()) << source.name;
    const CRegisteredPin& pin = entry->pins[0];
    EXPECT_EQ("Output", pin.name);
    EXPECT_TRUE(pin.output);
    EXPECT_FALSE(pin.rendered);
    EXPECT_FALSE(pin.zero) << "exactly one instance";
    EXPECT_FALSE(pin.many);
    ASSERT_EQ(1u, pin.types.size());
    EXPECT_EQ(MEDIATYPE_Video, pin.types[0].first);
    // A null subtype stands for every subtype of video.
    EXPECT_EQ(GUID_NULL, pin.types[0].second);
  }

  ASSERT_EQ(0, Regsvr32(std::string("/u ") + QZ_FILTERS));
  filters = ListedFilters();
  for (const auto& source : sources)
    EXPECT_EQ(nullptr, FindFilter(filters, *source.clsid)) << source.name;
}

TEST(FilterModuleVersionTest, TheModuleCarriesItsOwnVersionAndMarksItselfSelfRegistering)
{
  DWORD handle = 0;
  // A size of 0 means that the module has no version record.
  DWORD size = GetFileVersionInfoSizeA(QZ_FILTERS, &handle);
  ASSERT_GT(size, 0u);
  std::vector<BYTE> record(size);
  ASSERT_TRUE(GetFileVersionInfoA(QZ_FILTERS, 0, size, record.data()));
  LPVOID value = nullptr;
  UINT length = 0;
  // The path "\\" selects the fixed part of the record. The pointer received leads into the record
  // buffer, which must therefore outlive it.
  ASSERT_TRUE(VerQueryValueA(record.data(), "\\", &value, &length));
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  // Each DWORD packs two parts of the version, the higher in the upper 16 bits: 1 and 3 here, 0
  // and 30811 in the next, which gives 1.3.0.30811.
  EXPECT_EQ(DWORD(1 << 16 | 3), fixed->dwFileVersionMS);
  EXPECT_EQ(DWORD(0 << 16 | 30811), fixed->dwFileVersionLS);
  EXPECT_EQ(fixed->dwFileVersionMS, fixed->dwProductVersionMS);
  EXPECT_EQ(fixed->dwFileVersionLS, fixed->dwProductVersionLS);
  // 040904b0 names the string table: language 0409, US English, and code page 04b0, which is 1200,
  // Unicode.
  ASSERT_TRUE(VerQueryValueA(record.data(), "\\StringFileInfo\\040904b0\\FileVersion", &value, &length));
  EXPECT_STREQ("1.3.0.30811", static_cast<const char*>(value));
  ASSERT_TRUE(VerQueryValueA(record.data(), "\\StringFileInfo\\040904b0\\OLESelfRegister", &value, &length));
  EXPECT_STREQ("", static_cast<const char*>(value));
}

TEST_F(StillPicturesTest, ModuleServesOnlyItsClassesAndCountsItsObjects)
{
  // The module is loaded and asked directly, so the answers are its own and do not pass through
  // the COM runtime.
  void* module = dlopen(QZ_FILTERS, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(nullptr, module);
  auto getClassObject = reinterpret_cast<LPFNGETCLASSOBJECT>(dlsym(module, QZ_EXPORT_GETCLASSOBJECT));
  auto canUnloadNow = reinterpret_cast<LPFNCANUNLOADNOW>(dlsym(module, QZ_EXPORT_CANUNLOADNOW));
  ASSERT_TRUE(getClassObject && canUnloadNow);
  EXPECT_EQ(nullptr, dlsym(module, "_ZN16CSlideShowFeeder6RenderEiRdS0_")) << "the module's own copies stay hidden";
  IClassFactory* factory = nullptr;
  EXPECT_EQ(CLASS_E_CLASSNOTAVAILABLE, getClassObject(kUnknownClass, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
  ASSERT_EQ(S_OK, getClassObject(CLSID_StillPicturesSource, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
  EXPECT_EQ(S_OK, factory->LockServer(TRUE));
  // The lock has to outlast the factory it was set through, so the factory goes before the module
  // is asked.
  factory->Release();
  EXPECT_EQ(S_FALSE, canUnloadNow()) << "a lock on a factory";
  ASSERT_EQ(S_OK, getClassObject(CLSID_StillPicturesSource, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
  // The unlock comes through a second factory, which works only if the lock count belongs to the
  // whole module.
  factory->LockServer(FALSE);
  IUnknown* object = nullptr;
  ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&object)));
  // With the lock and the factory gone, the object alone must keep the module loaded.
  factory->Release();
  EXPECT_EQ(S_FALSE, canUnloadNow()) << "a live object";
  object->Release();
  // The count is back to zero once the last object is released, and only then is the module
  // closed.
  EXPECT_EQ(S_OK, canUnloadNow());
  dlclose(module);
}

// The source fed with slides, connected to a recording sink, run to its end.
class StillPicturesGraphTest : public StillPicturesTest {
protected:
  void SetUp() override
  {
    StillPicturesTest::SetUp();
    HRESULT result = S_OK;
    mSink = static_cast<CTestSink*>(CTestSink::CreateInstance(nullptr, &result));
    // This reference keeps the sink readable whatever the graph does with its own, and is given
    // back after the graph is gone.
    mSink->NonDelegatingAddRef();
    ASSERT_EQ(S_OK, Create(CLSID_FilterGraph, IID_IGraphBuilder, &mGraph));
    ASSERT_EQ(S_OK, Create(CLSID_StillPicturesSource, IID_IBaseFilter, &mSource));
    ASSERT_EQ(S_OK, mSource->QueryInterface(IID_IStillPictures, reinterpret_cast<void**>(&mSlides)));
    mGraph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&mControl));
    mGraph->QueryInterface(IID_IMediaEvent, reinterpret_cast<void**>(&mEvents));
    ASSERT_EQ(S_OK, mGraph->AddFilter(mSource, u"Slides"));
    ASSERT_EQ(S_OK, mGraph->AddFilter(mSink, u"Sink"));
  }
  void TearDown() override
  {
    // The graph is stopped before its pins and filters are released, so that no frame is under
    // way.
    if (mControl)
      mControl->Stop();
    for (IUnknown* object : std::initializer_list<IUnknown*>{mOutput, mInput, mControl, mEvents, mSlides, mSource, mGraph})
      if (object)
        object->Release();
    mSink->NonDelegatingRelease();
    StillPicturesTest::TearDown();
  }
  // Looks up only the pins that are still missing, so a test that has already fetched the output
  // pin keeps it and no reference is lost.
  HRESULT Connect()
  {
    if (!mOutput)
      mSource->FindPin(u"Video Pin", &mOutput);
    if (!mInput)
      mSink->FindPin(u"Input", &mInput);
    // Directly: the pin's own negotiation is under test, with no converter put between.
    return mGraph->ConnectDirect(mOutput, mInput, nullptr);
  }
  // Waits at most 10 seconds for the graph to finish. On a timeout the code stays 0, which matches
  // none of the expected events. The graph is not stopped here, so a test that runs it again has
  // to call Stop itself.
  LONG RunToEnd()
  {
    EXPECT_EQ(S_OK, mControl->Run());
    LONG code = 0;
    mEvents->WaitForCompletion(10000, &code);
    return code;
  }

  CTestSink* mSink = nullptr;
  IGraphBuilder* mGraph = nullptr;
  IBaseFilter* mSource = nullptr;
  IStillPictures* mSlides = nullptr;
  IMediaControl* mControl = nullptr;
  IMediaEvent* mEvents = nullptr;
  IPin* mOutput = nullptr;
  IPin* mInput = nullptr;
};

TEST_F(StillPicturesGraphTest, DeliversOneSamplePerSlideThenEndsAndStartsAgainAfterStop)
{
  // Red and green are the same for all slides; the blue value alone identifies each one.
  const int blues[] = {10, 20, 30};
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(S_OK, mSlides->AddFile(Picture(("slide" + std::to_string(i) + ".bmp").c_str(), QColor(200, 100, blues[i])).c_str(), 3.0, 0));
  ASSERT_EQ(S_OK, Connect());
  // The second pass shows that a stopped source starts again at the first slide and at time 0.
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(EC_COMPLETE, RunToEnd()) << run;
    std::vector<ReceivedSample> samples = mSink->Samples();
    ASSERT_EQ(3u, samples.size()) << run;
    for (int i = 0; i < 3; ++i) {
      // Three seconds are 30000000 units of 100 ns, so slide 1 lasts from 30000000 to 60000000 and
      // begins exactly where slide 0 ends.
      EXPECT_EQ(REFERENCE_TIME(i) * 30000000, samples[i].start);
      EXPECT_EQ(REFERENCE_TIME(i + 1) * 30000000, samples[i].end);
      EXPECT_EQ(blues[i], samples[i].firstByte) << "the slide's own picture fills the frame";
      // A frame has 640 * 480 * 4 = 1228800 bytes.
      EXPECT_EQ(640 * 480 * 4, samples[i].size);
    }
    EXPECT_EQ(1, mSink->EndsOfStream());
    mControl->Stop();
  }
}

TEST_F(StillPicturesGraphTest, AMissingPictureAbortsWithAnErrorInsteadOfEndingTheShow)
{
  ASSERT_EQ(S_OK, mSlides->AddFile(Picture("first.bmp", Qt::red).c_str(), 1.5, 0));
  // Adding a file that does not exist still succeeds; the failure appears only when the show runs.
  ASSERT_EQ(S_OK, mSlides->AddFile((mFolder + "/missing.jpg").c_str(), 1.5, 0));
  ASSERT_EQ(S_OK, mSlides->AddFile(Picture("third.bmp", Qt::blue).c_str(), 1.5, 0));
  ASSERT_EQ(S_OK, Connect());
  // The third picture is good, so a source that skipped the missing one would report EC_COMPLETE
  // instead.
  EXPECT_EQ(EC_ERRORABORT, RunToEnd());
}

TEST_F(StillPicturesGraphTest, ATooSmallAllocatorFailsTheConnection)
{
  // The limit is 1228799 bytes, one short of a frame, so the smallest possible shortage must
  // already be refused.
  mSink->LimitAllocator(640 * 480 * 4 - 1, true);
  EXPECT_TRUE(FAILED(Connect()));
}

TEST_F(StillPicturesGraphTest, AcceptsRgbVideoInfoTypesWithAFormatBlockOnly)
{
  ASSERT_EQ(S_OK, mSource->FindPin(u"Video Pin", &mOutput));
  const struct {
    const GUID* format;
    const GUID* subtype;
    bool block;
    bool accepted;
  } cases[] = {
      {&FORMAT_VideoInfo, &MEDIASUBTYPE_RGB32, true, true},   {&FORMAT_VideoInfo, &MEDIASUBTYPE_RGB24, true, true},
      {&FORMAT_VideoInfo, &MEDIASUBTYPE_RGB565, true, true},  {&FORMAT_VideoInfo, &MEDIASUBTYPE_RGB555, true, true},
      {&FORMAT_VideoInfo, &MEDIASUBTYPE_ARGB32, true, true},  {&FORMAT_VideoInfo, &MEDIASUBTYPE_YUY2, true, false},
      {&FORMAT_VideoInfo, &MEDIASUBTYPE_RGB8, true, false},   {&FORMAT_VideoInfo, &MEDIASUBTYPE_RGB32, false, false},
      {&FORMAT_VideoInfo2, &MEDIASUBTYPE_RGB32, true, false}, {&GUID_NULL, &MEDIASUBTYPE_RGB32, false, false},
  };
  for (const auto& c : cases) {
    CMediaType type;
    CTestSourceStream::MakeType(&type, *c.subtype, 32, 640, 480);
    // Only the format's id changes here and the block stays, so the FORMAT_VideoInfo2 case is
    // refused for its id and not for a missing block.
    type.SetFormatType(c.format);
    if (!c.block)
      type.ResetFormatBuffer();
    // The four RGB subtypes and ARGB32 pass; YUY2 and the palette format RGB8 do not, nor does
    // RGB32 without a block.
    EXPECT_EQ(c.accepted, mOutput->QueryAccept(&type) == S_OK) << c.format->Data1 << " " << c.subtype->Data1 << " " << c.block;
  }
}

// The pin offers RGB32 bottom-up first and top-down second; a sink that takes only the
// top-down type gets frames whose first row is the picture's top.
TEST_F(StillPicturesGraphTest, ATopDownConnectionMakesTopDownFrames)
{
  QImage image(80, 60, QImage::Format_RGB32);
  image.fill(QColor(0, 0, 40));
  // The lower half gets blue 90 and the upper half keeps 40, so the first byte tells which row
  // comes first in memory.
  for (int y = 30; y < 60; ++y)
    for (int x = 0; x < 80; ++x)
      image.setPixel(x, y, qRgb(0, 0, 90));
  std::string path = mFolder + "/halves.bmp";
  image.save(QString::fromStdString(path), "BMP");
  ASSERT_EQ(S_OK, mSlides->AddFile(path.c_str(), 1.0, 0));
  ASSERT_EQ(S_OK, mSource->FindPin(u"Video Pin", &mOutput));
  IEnumMediaTypes* types = nullptr;
  ASSERT_EQ(S_OK, mOutput->EnumMediaTypes(&types));
  std::vector<CMediaType> topDown;
  AM_MEDIA_TYPE* type = nullptr;
  // The caller owns each type received, so a wanted one is copied into the vector before the
  // original is freed.
  while (types->Next(1, &type, nullptr) == S_OK) {
    auto* info = reinterpret_cast<VIDEOINFOHEADER*>(type->pbFormat);
    // A negative height marks a top-down picture. The format type is tested first, as the block
    // can be read as a VIDEOINFOHEADER only if it matches.
    if (type->formattype == FORMAT_VideoInfo && type->subtype == MEDIASUBTYPE_RGB32 && info->bmiHeader.biHeight < 0)
      topDown.emplace_back(*type);
    DeleteMediaType(type);
  }
  types->Release();
  ASSERT_EQ(1u, topDown.size());
  // 1000000 units are 100 ms, or 10 frames a second, and 1228800 bytes * 10 * 8 gives 98304000
  // bits a second.
  EXPECT_EQ(1000000, reinterpret_cast<VIDEOINFOHEADER*>(topDown[0].Format())->AvgTimePerFrame);
  EXPECT_EQ(640u * 480 * 4 * 10 * 8, reinterpret_cast<VIDEOINFOHEADER*>(topDown[0].Format())->dwBitRate);
  // With the sink limited to this one type, the connection succeeds only if the source goes past
  // its first offer.
  mSink->Accept(topDown);
  ASSERT_EQ(S_OK, Connect());
  EXPECT_EQ(EC_COMPLETE, RunToEnd());
  std::vector<ReceivedSample> samples = mSink->Samples();
  ASSERT_EQ(1u, samples.size());
  // 40 is the top half's blue; a frame still stored bottom-up would begin with 90.
  EXPECT_EQ(40, samples[0].firstByte);
}

} // namespace
