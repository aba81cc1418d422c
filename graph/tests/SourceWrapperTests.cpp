/*
 * Checks that the engine's source wrappers create their filter, place it in the graph, hand their
 * settings over and leave nothing behind when no source can be made. Slide and file sources run
 * against the real filter module, registered by the fixture in a registry store of its own. The
 * capture wrapper runs against a recording filter that notes each setter call as text, so that
 * values and order are compared in one go. In each test the wrappers are set up first, then Create
 * is called, then the graph and the filter are looked at.
 */
#include "CCaptureScreenFilter.h"
#include "CDirectShowGraph.h"
#include "CFileSourceFilter.h"
#include "CSlideShowFilter.h"
#include "GraphTestFilters.h"
#include "IScreenCaptureConfig.h"
#include "IStillPictures.h"
#include "RecordingFilter.h"
#include "TemporaryRegistry.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

DEFINE_GUID(CLSID_RecordingCapture, 0x6E1A9C32, 0x51B2, 0x4F0D, 0x8A, 0x47, 0x1C, 0x90, 0x3E, 0x72, 0xD5, 0x01);

// Each setter leaves one line in the static list sCalls, which all instances share, so a test
// clears it just before the Create it wants to watch.
class CRecordingCapture : public TRecordingFilter<IScreenCaptureConfig, IID_IScreenCaptureConfig> {
public:
  explicit CRecordingCapture(LPUNKNOWN outer) : TRecordingFilter(outer, CLSID_RecordingCapture) {}

  STDMETHODIMP SetCapture(int kind) override { return Note("capture " + std::to_string(kind)); }
  // A handle's value differs from run to run, so only its presence is noted.
  STDMETHODIMP SetWindow(HWND window) override { return Note(std::string("window ") + (window ? "set" : "none")); }
  STDMETHODIMP SetX(unsigned short x) override { return Note("x " + std::to_string(x)); }
  STDMETHODIMP SetY(unsigned short y) override { return Note("y " + std::to_string(y)); }
  STDMETHODIMP SetWidth(unsigned short width) override { return Note("width " + std::to_string(width)); }
  STDMETHODIMP SetHeight(unsigned short height) override { return Note("height " + std::to_string(height)); }
  STDMETHODIMP SetCaptureCursor(bool capture) override { return Note("cursor " + Flag(capture)); }
  // The getters refuse, and Create is still expected to succeed: the wrapper has to manage with
  // the setters alone.
  STDMETHODIMP GetCapture(int*) override { return E_NOTIMPL; }
  STDMETHODIMP GetX(short*) override { return E_NOTIMPL; }
  STDMETHODIMP GetY(short*) override { return E_NOTIMPL; }
  STDMETHODIMP GetWidth(short*) override { return E_NOTIMPL; }
  STDMETHODIMP GetHeight(short*) override { return E_NOTIMPL; }
  STDMETHODIMP GetCaptureCursor(bool*) override { return E_NOTIMPL; }
};

// The constant exists for its initialiser, which runs the call during static initialisation,
// before the tests start.
const bool sServed = ServeRecordingFilter<CRecordingCapture, CLSID_RecordingCapture>();

// The engine's screen-capture wrapper over the recording source.
class CRecordedCaptureFilter : public CCaptureScreenFilter {
public:
  explicit CRecordedCaptureFilter(CDirectShowGraph* graph) : CCaptureScreenFilter(graph, "Screen Capture")
  {
    // Replaces the class id after the base constructor has run and before Create uses it, so the
    // wrapper's own code runs unchanged over the recording source.
    mClassId = CLSID_RecordingCapture;
  }
};

int RunCommand(const std::string& command)
{
  int status = std::system(command.c_str());
  // Gives -1 when the command did not exit by itself, so a crash cannot pass for exit code 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A registry store of its own with the filter module registered, and a graph.
class SourceWrapperTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    // The module is registered by a separate program. mStore is a member and thus already in place
    // when this runs.
    ASSERT_EQ(0, RunCommand(std::string(QZ_REGSVR32) + " /s " + QZ_FILTERS));
    ASSERT_TRUE(mGraph.Create());
    mFolder = mStore.Folder() + "/media";
    std::filesystem::create_directories(mFolder);
  }
  void TearDown() override
  {
    // The graph goes first, while the module that holds its filters' code is still loaded and COM
    // is open.
    mGraph.Release();
    CoFreeUnusedLibraries();
    CoUninitialize();
  }
  // One second of 8-bit mono silence at 8000 samples per second.
  std::string WaveFile()
  {
    std::string path = mFolder + "/silence.wav";
    // The sizes are little-endian: 0x1F40 is 8000, used for the sample rate, the bytes per second
    // and the data length, and 0x1F64 is 8036, the 36 remaining header bytes plus the data.
    const unsigned char header[44] = {'R', 'I', 'F', 'F', 0x64, 0x1F, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                      16, 0, 0, 0, 1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x40, 0x1F, 0, 0,
                                      1, 0, 8, 0, 'd', 'a', 't', 'a', 0x40, 0x1F, 0, 0};
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    // 8-bit WAV samples are unsigned, so silence is the midpoint 0x80 and not 0.
    out << std::string(8000, char(0x80));
    return path;
  }

  TemporaryRegistry mStore;
  CDirectShowGraph mGraph;
  std::string mFolder;
};

// The fields run path, seconds, ratio, while AddSlide takes path, ratio, seconds; expected lists
// have to follow the order here. The defaulted comparison is exact, so it also proves that the
// doubles arrive unchanged.
struct SHandedSlide {
  std::string path;
  double seconds;
  double aspectRatio;
  bool operator==(const SHandedSlide&) const = default;
};

// What the still-pictures source holds.
std::vector<SHandedSlide> SourceSlides(CSlideShowFilter& wrapper, short* width = nullptr, short* height = nullptr)
{
  std::vector<SHandedSlide> slides;
  IStillPictures* pictures = nullptr;
  // No filter, or one without the interface, gives an empty list, the same as a source without
  // slides. Tests that expect emptiness check Create separately.
  if (!wrapper.GetFilter() ||
      FAILED(wrapper.GetFilter()->QueryInterface(IID_IStillPictures, reinterpret_cast<void**>(&pictures))))
    return slides;
  int count = 0;
  pictures->GetFileCount(&count);
  for (int i = 0; i < count; ++i) {
    char path[300] = {};
    SHandedSlide slide;
    pictures->GetFile(i, path, sizeof path, &slide.seconds, &slide.aspectRatio);
    slide.path = path;
    slides.push_back(slide);
  }
  if (width)
    pictures->GetBitmapWidth(width);
  if (height)
    pictures->GetBitmapHeight(height);
  // Balances the reference that QueryInterface added.
  pictures->Release();
  return slides;
}

TEST_F(SourceWrapperTest, TheSlidesMoveIntoTheSourceInOrder)
{
  CSlideShowFilter slides(&mGraph, "Slide Shows");
  slides.SetSlideWidth(640);
  slides.SetSlideHeight(480);
  slides.AddSlide("/show/a.jpg", 1.5, 2);
  // The same path again with another ratio and time: slides must be neither merged nor reordered.
  slides.AddSlide("/show/a.jpg", 0.75, 3);
  slides.AddSlide("/show/b.bmp", 4.0 / 3, 1);
  ASSERT_TRUE(slides.Create());
  EXPECT_TRUE(HasFilter(mGraph, "Slide Shows"));
  // The slides have moved, not been copied, so the wrapper is left empty.
  EXPECT_EQ(0, slides.GetSlideCount());
  short width = 0;
  short height = 0;
  std::vector<SHandedSlide> expected = {{"/show/a.jpg", 2, 1.5}, {"/show/a.jpg", 3, 0.75}, {"/show/b.bmp", 1, 4.0 / 3}};
  EXPECT_EQ(expected, SourceSlides(slides, &width, &height));
  EXPECT_EQ(640, width);
  EXPECT_EQ(480, height);
  EXPECT_NE(nullptr, slides.GetOutputPin()->GetPin());

  slides.Release();
  EXPECT_FALSE(HasFilter(mGraph, "Slide Shows"));
  // The same wrapper can be created again after Release.
  EXPECT_TRUE(slides.Create()) << "a show without slides still makes its source";
  EXPECT_TRUE(SourceSlides(slides).empty());
}

TEST_F(SourceWrapperTest, ASlideTheSourceRefusesFailsTheCreation)
{
  CSlideShowFilter slides(&mGraph, "Slide Shows");
  slides.AddSlide("/show/a.jpg", 1, 2);
  // The path comes to 1 + 5000 + 4 = 5005 characters, which the source refuses.
  slides.AddSlide(("/" + std::string(5000, 'p') + ".jpg").c_str(), 1, 2);
  // Stands behind the refused slide to show that handing over goes on after a failure.
  slides.AddSlide("/show/c.jpg", 1, 5);
  EXPECT_FALSE(slides.Create());
  EXPECT_EQ(0, slides.GetSlideCount());
  std::vector<SHandedSlide> taken = {{"/show/a.jpg", 2, 1}, {"/show/c.jpg", 5, 1}};
  // Although Create failed, the filter stays and holds the two slides it accepted; the refused one
  // is dropped from the wrapper as well.
  EXPECT_EQ(taken, SourceSlides(slides));
}

TEST_F(SourceWrapperTest, WithoutTheModuleNoSourceIsLeftAndTheSlidesStay)
{
  // Undoes the registration made in SetUp, so the source's class can no longer be found.
  ASSERT_EQ(0, RunCommand(std::string(QZ_REGSVR32) + " /s /u " + QZ_FILTERS));
  CSlideShowFilter slides(&mGraph, "Slide Shows");
  slides.AddSlide("/show/a.jpg", 1, 2);
  EXPECT_FALSE(slides.Create());
  EXPECT_EQ(nullptr, slides.GetFilter());
  EXPECT_FALSE(HasFilter(mGraph, "Slide Shows"));
  // Slides leave the wrapper only once there is a source to take them, unlike in the test above,
  // where one exists and refuses a slide.
  EXPECT_EQ(1, slides.GetSlideCount());
}

TEST_F(SourceWrapperTest, TheGraphPicksTheSourceForAFileOnce)
{
  CFileSourceFilter file(&mGraph, "File");
  file.SetFilePath(WaveFile().c_str());
  ASSERT_TRUE(file.Create());
  EXPECT_TRUE(HasFilter(mGraph, "File"));
  EXPECT_NE(nullptr, file.GetOutput()->GetPin());
  IBaseFilter* first = file.GetFilter();
  // A second Create without a Release in between fails and must leave the first filter untouched,
  // as the pointer comparison shows.
  EXPECT_FALSE(file.Create());
  EXPECT_EQ(first, file.GetFilter());
  EXPECT_TRUE(HasFilter(mGraph, "File"));
  file.Release();
  EXPECT_FALSE(HasFilter(mGraph, "File"));

  // Without a graph there is nothing to pick a source, even though the file itself is good.
  CFileSourceFilter outside(nullptr, "File");
  outside.SetFilePath(WaveFile().c_str());
  EXPECT_FALSE(outside.Create());
  CFileSourceFilter missing(&mGraph, "File");
  missing.SetFilePath((mFolder + "/missing.wav").c_str());
  EXPECT_FALSE(missing.Create());
  EXPECT_FALSE(HasFilter(mGraph, "File"));
}

TEST_F(SourceWrapperTest, ASourceThatCannotLoadItsFileIsReleased)
{
  // Each maker returns its wrapper as the common base, so one loop puts all of them through the
  // same checks.
  const struct {
    const char* wrapper;
    std::function<CMediaFileSource*()> make;
  } cases[] = {
      {"ASF reader", [&] { return new CAsfReader(&mGraph, "File"); }},
      {"Windows Media source", [&] { return new CWmvFileSourceFilter(&mGraph, "File"); }},
      {"QuickTime source", [&] { return new CQuickTimeDecoder(&mGraph, "File"); }},
  };
  for (const auto& c : cases) {
    std::unique_ptr<CMediaFileSource> source(c.make());
    source->SetFilePath((mFolder + "/missing.wmv").c_str());
    EXPECT_FALSE(source->Create()) << c.wrapper;
    EXPECT_EQ(nullptr, source->GetFilter());
    EXPECT_FALSE(HasFilter(mGraph, "File"));
  }
}

TEST_F(SourceWrapperTest, TheAsfReaderOffersTheSoundOfAWindowsMediaFile)
{
  std::string path = mFolder + "/tone.wma";
  ASSERT_EQ(0, RunCommand("ffmpeg -loglevel error -f lavfi -i sine=frequency=440:duration=1 -c:a wmav2 -y " + path));
  CAsfReader reader(&mGraph, "File");
  reader.SetFilePath(path.c_str());
  ASSERT_TRUE(reader.Create());
  EXPECT_TRUE(HasFilter(mGraph, "File"));
  EXPECT_NE(nullptr, reader.GetAudioOutPin()->GetPin());
  // The pin wrapper itself exists, but a file with sound only gives it no pin to hold.
  EXPECT_EQ(nullptr, reader.GetVideoOutPin()->GetPin());
}

TEST(CaptureScreenWrapperTest, TheCaptureSettingsAreHandedOverInOrder)
{
  ASSERT_EQ(S_OK, CoInitialize(nullptr));
  CDirectShowGraph graph;
  ASSERT_TRUE(graph.Create());
  CRecordedCaptureFilter defaults(&graph);
  // Cleared after the wrapper is built, so the list holds only what Create hands over. The values
  // expected below are the wrapper's defaults, as no setter is called.
  CRecordingCapture::sCalls.clear();
  ASSERT_TRUE(defaults.Create());
  std::vector<std::string> expected = {"capture 0", "x 0", "y 0", "width 320", "height 240", "window none", "cursor true"};
  EXPECT_EQ(expected, CRecordingCapture::sCalls);

  CRecordedCaptureFilter set(&graph);
  set.SetCapture(kCaptureFollowCursor);
  set.SetX(16);
  set.SetY(8);
  set.SetWidth(640);
  set.SetHeight(480);
  // Any non-null value will do for a handle, as CRecordingCapture only tells null from set.
  set.SetWindow(reinterpret_cast<HWND>(&set));
  set.SetCaptureCursor(false);
  CRecordingCapture::sCalls.clear();
  ASSERT_TRUE(set.Create());
  expected = {"capture 102", "x 16", "y 8", "width 640", "height 480", "window set", "cursor false"};
  EXPECT_EQ(expected, CRecordingCapture::sCalls);
  // Both wrappers are released before their graph, and the graph before COM is closed.
  set.Release();
  defaults.Release();
  graph.Release();
  CoUninitialize();
}

TEST(CaptureScreenWrapperTest, WithoutTheSourceNothingIsLeft)
{
  // A fresh store in which nothing is registered, so Create finds no class for the capture source.
  TemporaryRegistry store;
  ASSERT_EQ(S_OK, CoInitialize(nullptr));
  CDirectShowGraph graph;
  ASSERT_TRUE(graph.Create());
  CCaptureScreenFilter capture(&graph, "Screen Capture");
  EXPECT_FALSE(capture.Create());
  EXPECT_EQ(nullptr, capture.GetFilter());
  EXPECT_FALSE(HasFilter(graph, "Screen Capture"));
  graph.Release();
  CoUninitialize();
}

} // namespace
