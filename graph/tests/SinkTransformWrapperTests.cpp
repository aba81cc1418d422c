/*
 * Checks how wrappers for sinks and transforms create their filters, join and leave a graph, and
 * pass settings on. The scaler's settings are observed through a substitute filter, registered
 * under a class identifier of its own, that writes each call into a list shared by all its
 * instances. A wrapper derived for the test points at that identifier, so the wrapper's own code
 * runs unchanged. The file writer tests use a real folder, since creating a writer also removes an
 * older file.
 */
#include "CDirectShowGraph.h"
#include "CInOutFilter.h"
#include "COutputFilter.h"
#include "GraphTestFilters.h"
#include "RecordingFilter.h"
#include "dshow_writers.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

DEFINE_GUID(CLSID_RecordingScaler, 0x6E1A9C30, 0x51B2, 0x4F0D, 0x8A, 0x47, 0x1C, 0x90, 0x3E, 0x72, 0xD5, 0x01);
// Differs from the class above in the last digit of its first number. It is never registered here,
// so a filter of this class cannot be made.
DEFINE_GUID(kUnservedClass, 0x6E1A9C31, 0x51B2, 0x4F0D, 0x8A, 0x47, 0x1C, 0x90, 0x3E, 0x72, 0xD5, 0x01);

// Notes each setter as its number, a colon and the value, so "2:640" is a width of 640. The number
// shows which setter was called, even where two values are alike.
class CRecordingScaler : public TRecordingFilter<IVideoScaler, IID_IVideoScaler> {
public:
  explicit CRecordingScaler(LPUNKNOWN outer) : TRecordingFilter(outer, CLSID_RecordingScaler) {}

  STDMETHODIMP SetUseInputSize(bool value) override { return Note("1:" + Flag(value)); }
  STDMETHODIMP SetWidth(unsigned short value) override { return Note("2:" + std::to_string(value)); }
  STDMETHODIMP SetHeight(unsigned short value) override { return Note("3:" + std::to_string(value)); }
  STDMETHODIMP SetAutoInputAspect(bool value) override { return Note("4:" + Flag(value)); }
  STDMETHODIMP SetAutoOutputAspect(bool value) override { return Note("5:" + Flag(value)); }
  STDMETHODIMP SetInputAspectRatio(double value) override { return Note("6:" + Ratio(value)); }
  STDMETHODIMP SetOutputAspectRatio(double value) override { return Note("7:" + Ratio(value)); }
  STDMETHODIMP SetScaling(DWORD value) override { return Note("8:" + std::to_string(value)); }

private:
  // Turns a ratio into rounded hundredths, so lists can be compared as text: 4/3 becomes 133 and
  // 16/9 becomes 178.
  static std::string Ratio(double value) { return std::to_string(int(value * 100 + 0.5)); }
};

// The initialiser runs while the program starts, so the class is registered before a test creates
// the scaler.
const bool sServed = ServeRecordingFilter<CRecordingScaler, CLSID_RecordingScaler>();

// The engine's scaler wrapper over the recording scaler.
class CRecordedScalerFilter : public CVideoScalerFilter {
public:
  explicit CRecordedScalerFilter(CDirectShowGraph* graph) : CVideoScalerFilter(graph, "Video Scaler")
  {
    // Replaces the identifier after the base constructor has run and before Create uses it.
    mClassId = CLSID_RecordingScaler;
  }
};

// A File Writer wrapper whose filter cannot be made.
class CUnmadeFileWriter : public CFileWriterFilter {
public:
  explicit CUnmadeFileWriter(CDirectShowGraph* graph) : CFileWriterFilter(graph, "File Writer")
  {
    mClassId = kUnservedClass;
  }
};

class SinkTransformWrapperTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    ASSERT_TRUE(mGraph.Create());
    // The process number keeps test programs that run at the same time out of each other's
    // folders.
    mFolder = std::filesystem::temp_directory_path() / ("qz-sinks-" + std::to_string(getpid()));
    std::filesystem::create_directories(mFolder);
  }
  void TearDown() override
  {
    // The filters go first, so that none still holds a file when the folder is removed, and before
    // COM is closed.
    mGraph.Release();
    CoUninitialize();
    std::filesystem::remove_all(mFolder);
  }
  std::string OldFile(const char* name)
  {
    std::string path = (mFolder / name).string();
    // The temporary stream is closed at once, so the old file is complete and not held open when
    // its path is returned.
    std::ofstream(path) << "an older file";
    return path;
  }

  CDirectShowGraph mGraph;
  std::filesystem::path mFolder;
};

TEST_F(SinkTransformWrapperTest, EachWrapperJoinsTheGraphUnderItsNameAndLeavesIt)
{
  // The functions in the table capture this path by reference, so it has to outlive them.
  std::string file = (mFolder / "out.bin").string();
  const struct {
    const char* name;
    std::function<CDirectShowFilter*(CDirectShowGraph*)> make;
    // The input pin is declared by two different base classes, so each case casts to its own. The
    // cast is valid only for the type that the same case makes.
    CFilterPin* (*input)(CDirectShowFilter*);
  } cases[] = {
      {"Audio", [](CDirectShowGraph* g) { return new CAudioRendererFilter(g, "Audio"); },
       [](CDirectShowFilter* f) { return static_cast<COutputFilter*>(f)->GetInputPin(); }},
      {"File Writer",
       [&](CDirectShowGraph* g) {
         auto* sink = new CFileWriterFilter(g, "File Writer");
         sink->SetFilePath(file.c_str());
         return sink;
       },
       [](CDirectShowFilter* f) { return static_cast<COutputFilter*>(f)->GetInputPin(); }},
      {"MP3 Sink",
       [&](CDirectShowGraph* g) {
         auto* sink = new CFileSinkFilter(g, "MP3 Sink");
         sink->SetFilePath(file.c_str());
         return sink;
       },
       [](CDirectShowFilter* f) { return static_cast<COutputFilter*>(f)->GetInputPin(); }},
      {"RGB Converter", [](CDirectShowGraph* g) { return new CRgbConverterFilter(g, "RGB Converter"); },
       [](CDirectShowFilter* f) { return static_cast<CInOutFilter*>(f)->GetInputPin(); }},
      {"Pulse Regulator", [](CDirectShowGraph* g) { return new CPulseRegulatorFilter(g, "Pulse Regulator"); },
       [](CDirectShowFilter* f) { return static_cast<CInOutFilter*>(f)->GetInputPin(); }},
      {"Video Scaler", [](CDirectShowGraph* g) { return new CVideoScalerFilter(g, "Video Scaler"); },
       [](CDirectShowFilter* f) { return static_cast<CInOutFilter*>(f)->GetInputPin(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The test owns the wrapper, while the graph knows only the filter inside it.
    std::unique_ptr<CDirectShowFilter> wrapper(c.make(&mGraph));
    ASSERT_TRUE(wrapper->Create());
    EXPECT_TRUE(HasFilter(mGraph, c.name));
    EXPECT_NE(nullptr, c.input(wrapper.get())->GetPin());
    // After Release the wrapper object remains, but it holds no filter and the graph no longer
    // lists the name.
    wrapper->Release();
    EXPECT_EQ(nullptr, wrapper->GetFilter());
    EXPECT_FALSE(HasFilter(mGraph, c.name));
  }
}

TEST_F(SinkTransformWrapperTest, TheRegulatorIsGivenTheFrameRateAndZeroLeavesItsDefault)
{
  const struct {
    double set;
    double runs;
  } cases[] = {{0, 29.97}, {30, 30}, {12.5, 12.5}};
  for (const auto& c : cases) {
    CPulseRegulatorFilter regulator(&mGraph, "Pulse Regulator");
    regulator.SetFrameRate(c.set);
    ASSERT_TRUE(regulator.Create());
    IPulseRegulator* pulse = nullptr;
    // Asks the filter itself, not the wrapper, for the rate it runs at. The reference gained is
    // given back below.
    ASSERT_EQ(S_OK, regulator.GetFilter()->QueryInterface(IID_IPulseRegulator, reinterpret_cast<void**>(&pulse)));
    double rate = 0;
    EXPECT_EQ(S_OK, pulse->GetFrameRate(&rate));
    EXPECT_EQ(c.runs, rate) << c.set;
    pulse->Release();
  }
}

TEST_F(SinkTransformWrapperTest, TheScalerIsToldItsSettingsInOrder)
{
  const struct {
    bool useInputSize;
    unsigned short width;
    unsigned short height;
    double inputAspect;
    double outputAspect;
    unsigned long scaling;
    bool apply;
    // Create sends each automatic flag just before its ratio: 4/3 gives "4:false" and then
    // "6:133". ApplySettings sends the three flags first and the numbers after them. Using the
    // input size leaves width and height out. In the last case a width of 0 makes ApplySettings
    // choose the input size and send nothing but flags.
    std::vector<std::string> calls;
  } cases[] = {
      {false, 640, 480, 4.0 / 3, 16.0 / 9, 2, false, {"1:false", "2:640", "3:480", "4:false", "6:133", "5:false", "7:178", "8:2"}},
      {true, 640, 480, 4.0 / 3, 4.0 / 3, 1, false, {"1:true", "4:false", "6:133", "5:false", "7:133", "8:1"}},
      // Ratios of 0 are the stream's: only the automatic flags are sent.
      {false, 320, 240, 0, 0, 0, false, {"1:false", "2:320", "3:240", "4:true", "5:true", "8:0"}},
      {false, 720, 576, 0, 1.25, 2, true,
       {"1:false", "4:false", "5:false", "2:720", "3:576", "6:0", "7:125", "8:2"}},
      {false, 0, 480, 4.0 / 3, 4.0 / 3, 2, true, {"1:true", "4:true", "5:true"}},
  };
  for (const auto& c : cases) {
    CRecordedScalerFilter scaler(&mGraph);
    scaler.SetUseInputSize(c.useInputSize);
    scaler.SetWidth(c.width);
    scaler.SetHeight(c.height);
    scaler.SetInputAspectRatio(c.inputAspect);
    scaler.SetOutputAspectRatio(c.outputAspect);
    scaler.SetScaling(c.scaling);
    // The list belongs to the class and outlives each scaler, so calls from the case before are
    // removed.
    CRecordingScaler::sCalls.clear();
    ASSERT_TRUE(scaler.Create());
    if (c.apply) {
      // Drops what Create sent, so that only the calls of ApplySettings are compared.
      CRecordingScaler::sCalls.clear();
      scaler.ApplySettings();
    }
    EXPECT_EQ(c.calls, CRecordingScaler::sCalls) << c.width << "x" << c.height << (c.apply ? " applied" : " created");
  }
  CVideoScalerFilter unmade(&mGraph, "Video Scaler");
  CRecordingScaler::sCalls.clear();
  // Called before Create, when the wrapper has no filter to tell.
  unmade.ApplySettings();
  EXPECT_TRUE(CRecordingScaler::sCalls.empty());
}

TEST_F(SinkTransformWrapperTest, TheFileWriterReplacesAnOlderFileEvenWhenItCannotBeMade)
{
  CFileWriterFilter writer(&mGraph, "File Writer");
  writer.SetFilePath(OldFile("made.avi").c_str());
  ASSERT_TRUE(writer.Create());
  // Create removes the old file, and no new one appears as long as nothing has been written.
  EXPECT_FALSE(std::filesystem::exists(writer.GetFilePath().Str()));

  CUnmadeFileWriter unmade(&mGraph);
  unmade.SetFilePath(OldFile("unmade.avi").c_str());
  // The old file must go even though Create fails, because the class has no filter to offer.
  EXPECT_FALSE(unmade.Create());
  EXPECT_FALSE(std::filesystem::exists(unmade.GetFilePath().Str()));
}

TEST_F(SinkTransformWrapperTest, ARefusedFileNameFailsAndLeavesTheFilterUntilRelease)
{
  CFileWriterFilter writer(&mGraph, "File Writer");
  // No path was set, so the filter refuses its name. By then it has already joined the graph, and
  // it stays there until Release takes it out.
  EXPECT_FALSE(writer.Create());
  EXPECT_NE(nullptr, writer.GetFilter());
  EXPECT_TRUE(HasFilter(mGraph, "File Writer"));
  writer.Release();
  EXPECT_FALSE(HasFilter(mGraph, "File Writer"));
}

} // namespace
