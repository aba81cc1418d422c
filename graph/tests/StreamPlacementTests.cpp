/*
 * Makes small movies with a known distance between the start of the sound and that of the picture,
 * plays each through a filter graph into two sinks, and compares the time stamps that arrive. The
 * distance is first measured with the ffmpeg programs, so a badly made movie is told apart from a
 * reader that misplaces a stream. Each case either reads the file through its source filter alone
 * or puts a splitter behind it. In both ways the test ends up with one filter that has the pins
 * "Video Out" and "Audio Out".
 */
#include "FilterModuleTest.h"
#include "MarkedSoundTrack.h"
#include "MediaProbe.h"
#include "TestFilters.h"
#include "dshow_readers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// In seconds, so 5 ms, a hundredth of the half second by which the sound of late.mov is shifted.
constexpr double kTolerance = 0.005;
const char* const kOwnWindowsMedia = "Windows Media Video 7 for Local Area Network (100 Kbps)";

// A movie of the marked sound track against a picture, whose streams may start at different
// times, and where the sound's start lies against the picture's.
struct SPlacementCase {
  const char* name;
  const char* file;
  // The ffmpeg arguments that make the movie of the marked track "marked.wav"; none for
  // the program's own Windows Media slide show.
  const char* arguments;
  const GUID* splitter; // NULL: the file's source is its own reader
  double soundOffset;
};

// GoogleTest calls this to show a case by its name in messages instead of dumping the bytes of the
// structure.
void PrintTo(const SPlacementCase& test, std::ostream* out)
{
  *out << test.name;
}

class StreamPlacementTest : public TFilterModuleTest<::testing::TestWithParam<SPlacementCase>> {
protected:
  void SetUp() override
  {
    TFilterModuleTest::SetUp();
    mSoundTrack = Path("marked.wav");
    ASSERT_TRUE(WriteMarkedSoundTrack(mSoundTrack));
    // Decoded at the same rate as the movies' sound later, so that a lag counted in samples means
    // the same time in both.
    mSource = DecodedAudio(mSoundTrack, kMarkedRate);
  }
  bool MakeMovie(const SPlacementCase& test, const std::string& movie)
  {
    if (!test.arguments)
      return WriteGreySlideShow({kSplitterWindowsMedia, kOwnWindowsMedia, kAudioNotSet, 0, 0}, mSoundTrack,
                                Path("grey.bmp"), movie);
    // The command changes into the store's folder because the arguments name "marked.wav" without
    // a path. The grey picture is the first input and the sound the second.
    std::string command = "cd '" + mStore.Folder() +
                          "' && ffmpeg -v error -y -f lavfi -i color=gray:s=160x120:r=10:d=" +
                          std::to_string(kMarkedSeconds) + " " + test.arguments + " '" + movie + "'";
    // std::system() returns a wait status, whose exit code is meaningful only if the shell ended
    // normally, hence WIFEXITED first.
    int status = std::system(command.c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  // Where the marked start lies in the file's sound against its picture, in seconds, as
  // the ffmpeg programs decode it.
  double SoundOffset(const std::string& path) const
  {
    std::vector<short> decoded = DecodedAudio(path, kMarkedRate);
    SMatch match = FindStretch(mSource, decoded, 0, size_t(kMarkSeconds * kMarkedRate), long(0.7 * kMarkedRate));
    // With a weak match the lag would be arbitrary, so the correlation is checked as well.
    EXPECT_GT(match.correlation, 0.8) << path;
    // The lag places the mark within the decoded sound, and the first frames' times place that
    // sound against the picture. A lag of 0 with first frames at 0.5 and 0 gives 0.5, and so does
    // a lag of half a second with both at 0.
    return double(match.lag) / kMarkedRate + FirstFrameSeconds(path, "a") - FirstFrameSeconds(path, "v");
  }

  std::string mSoundTrack;
  std::vector<short> mSource;
};

// A sink on one of the file source's pins, released with the test.
struct SPinSink {
  CTestSink* sink = nullptr;
  ~SPinSink()
  {
    if (sink)
      sink->NonDelegatingRelease();
  }
  bool Connect(IGraphBuilder* graph, IBaseFilter* source, const char16_t* name, const GUID& major)
  {
    HRESULT result = S_OK;
    sink = new CTestSink(nullptr, &result);
    // This reference belongs to the structure and is given back by its destructor, so the sink's
    // samples can be read independently of the graph's own reference.
    sink->NonDelegatingAddRef();
    CMediaType accepted;
    accepted.InitMediaType();
    // Only the major type is set; the sub type and format keep the values of an initialised type.
    accepted.SetType(&major);
    sink->Accept({accepted});
    IPin* output = nullptr;
    // The chain stops at the first failure, so output may still be null below. Once found, the pin
    // is released whether or not the connection succeeded.
    bool connected = SUCCEEDED(graph->AddFilter(sink, name)) && SUCCEEDED(source->FindPin(name, &output)) &&
                     SUCCEEDED(graph->ConnectDirect(output, sink->GetPin(0), nullptr));
    if (output)
      output->Release();
    return connected;
  }
  double FirstStart()
  {
    std::vector<ReceivedSample> samples = sink->Samples();
    // Sample times count units of 100 ns, so 5000000 becomes 0.5 seconds. Without samples the
    // result is NaN, which fails every EXPECT_NEAR it enters.
    return samples.empty() ? std::nan("") : double(samples.front().start) / 1e7;
  }
};

// The file source dates both streams from the file's one start: the sound's first sample lies
// against the picture's first where the file has it, lead-in before the start dropped.
TEST_P(StreamPlacementTest, TheFileSourceKeepsTheSoundsPlaceAgainstThePicture)
{
  const SPlacementCase& test = GetParam();
  std::string movie = Path(test.file);
  ASSERT_TRUE(MakeMovie(test, movie));
  ASSERT_NEAR(test.soundOffset, SoundOffset(movie), kTolerance) << "the fixture itself";

  IGraphBuilder* graph = nullptr;
  ASSERT_EQ(S_OK, CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                   reinterpret_cast<void**>(&graph)));
  IBaseFilter* source = nullptr;
  // Widens the path byte by byte, which holds for ASCII paths.
  std::u16string path(movie.begin(), movie.end());
  ASSERT_EQ(S_OK, graph->AddSourceFilter(path.c_str(), u"File", &source));
  if (test.splitter) {
    IBaseFilter* splitter = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(*test.splitter, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                     reinterpret_cast<void**>(&splitter)));
    IPin* output = nullptr;
    IPin* input = nullptr;
    EXPECT_EQ(S_OK, graph->AddFilter(splitter, u"Splitter"));
    EXPECT_EQ(S_OK, source->FindPin(u"Output", &output));
    EXPECT_EQ(S_OK, splitter->FindPin(u"Input", &input));
    EXPECT_EQ(S_OK, graph->ConnectDirect(output, input, nullptr));
    output->Release();
    input->Release();
    source->Release();
    // The splitter takes over the variable with the reference from CoCreateInstance, after the
    // file source's own reference was dropped. The graph still holds the file source, and the one
    // Release() at the end fits both ways through the test.
    source = splitter;
  }
  {
    // The inner block makes the sinks give up their references before the source and the graph are
    // released.
    SPinSink video;
    SPinSink audio;
    ASSERT_TRUE(video.Connect(graph, source, u"Video Out", MEDIATYPE_Video));
    ASSERT_TRUE(audio.Connect(graph, source, u"Audio Out", MEDIATYPE_Audio));
    IMediaFilter* timing = nullptr;
    ASSERT_EQ(S_OK, graph->QueryInterface(IID_IMediaFilter, reinterpret_cast<void**>(&timing)));
    // Without a clock nothing waits for its presentation time, so the movie runs through as fast
    // as it can be read.
    timing->SetSyncSource(nullptr);
    timing->Release();
    IMediaControl* control = nullptr;
    ASSERT_EQ(S_OK, graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control)));
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    EXPECT_TRUE(video.sink->WaitForEnd(20000));
    EXPECT_TRUE(audio.sink->WaitForEnd(20000));
    // The starts are taken after the waits for the end of both streams.
    double videoStart = video.FirstStart();
    double audioStart = audio.FirstStart();
    control->Stop();
    control->Release();
    EXPECT_NEAR(0.0, videoStart, 1e-3);
    // The sound is measured against the picture's first sample, not against zero. For late.mov a
    // picture at 0 needs a sound at 0.5, give or take 5 ms.
    EXPECT_NEAR(test.soundOffset, audioStart - videoStart, kTolerance);
  }
  source->Release();
  graph->Release();
}

// In the second case -itsoffset stands before the sound's -i and therefore shifts that input
// alone. The third case is the same movie without the shift.
INSTANTIATE_TEST_SUITE_P(Movies, StreamPlacementTest,
                         ::testing::Values(SPlacementCase{"ownWindowsMedia", "show.wmv", nullptr, nullptr, 0.0},
                                           SPlacementCase{"soundLaterInMovie", "late.mov",
                                                          "-itsoffset 0.5 -i marked.wav -c:v mjpeg -c:a pcm_s16le",
                                                          &CLSID_QuickTimeParser, 0.5},
                                           SPlacementCase{"bothAtZeroInMovie", "even.mov",
                                                          "-i marked.wav -c:v mjpeg -c:a pcm_s16le",
                                                          &CLSID_QuickTimeParser, 0.0}),
                         [](const testing::TestParamInfo<SPlacementCase>& info) { return std::string(info.param.name); });

} // namespace
