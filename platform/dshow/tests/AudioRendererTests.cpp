/*
 * Plays generated sound and movie files through filter graphs, times them, and drives the
 * renderer's clock directly against a wave output device. The fixture links source, WAVE parser
 * and renderer by hand, and its tests run that graph to completion or stop it midway. The clock
 * test has no graph: it reports bytes to the clock and hands them to the device later, so the two
 * can be told apart. The last test leaves the linking to RenderFile. Input files are made by
 * ffmpeg in a temporary folder.
 */
#include "CAudioRendererClock.h"
#include "PlaybackFixture.h"
#include "dshow_readers.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>
#include <unistd.h>

namespace {

// A two-second tone through the WAVE parser into the audio renderer, on a machine that may
// have no sound device at all.
class AudioRendererTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    // The process id keeps test processes that run at the same time out of each other's folders.
    mFolder = std::filesystem::temp_directory_path() / ("qzrenderer" + std::to_string(getpid()));
    std::filesystem::create_directories(mFolder);
    std::string path = (mFolder / "tone.wav").string();
    ASSERT_EQ(0, std::system(("ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i sine=duration=2 -ar "
                              "22050 -ac 1 -c:a pcm_s16le '" + path + "'").c_str()));
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                     reinterpret_cast<void**>(&mGraph)));
    IBaseFilter* source = nullptr;
    ASSERT_EQ(S_OK, mGraph->AddSourceFilter(std::u16string(path.begin(), path.end()).c_str(), u"File", &source));
    IBaseFilter* parser = AddFilter(mGraph, CLSID_WAVEParser, u"WAV Parser");
    mRenderer = AddFilter(mGraph, CLSID_DSoundRender, u"Audio");
    ASSERT_TRUE(parser && mRenderer);
    ASSERT_EQ(S_OK, Link(source, u"Output", parser, u"Input"));
    ASSERT_EQ(S_OK, Link(parser, u"Audio Out", mRenderer, u"Input"));
    // The graph holds its own references to the filters, so these can go once the pins are linked.
    // The renderer is kept because a test asks it for its clock.
    Drop(source);
    Drop(parser);
    ASSERT_EQ(S_OK, mGraph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&mControl)));
    ASSERT_EQ(S_OK, mGraph->QueryInterface(IID_IMediaEvent, reinterpret_cast<void**>(&mEvents)));
  }

  void TearDown() override
  {
    // TearDown also runs after a fatal failure in SetUp, so the control may be missing. Stopping
    // comes first, so that nothing is streaming while the graph is let go.
    if (mControl)
      mControl->Stop();
    Drop(mEvents);
    Drop(mControl);
    Drop(mRenderer);
    Drop(mGraph);
    CoUninitialize();
    // The folder goes last, after the graph that reads tone.wav has been released.
    std::filesystem::remove_all(mFolder);
  }

  HRESULT Link(IBaseFilter* from, const char16_t* output, IBaseFilter* to, const char16_t* input)
  {
    IPin* out = nullptr;
    IPin* in = nullptr;
    from->FindPin(output, &out);
    to->FindPin(input, &in);
    // ConnectDirect puts no other filter between the pins, so the chain is exactly the one named
    // in SetUp. A pin that was not found gives E_FAIL.
    HRESULT result = out && in ? mGraph->ConnectDirect(out, in, nullptr) : E_FAIL;
    Drop(out);
    Drop(in);
    return result;
  }

  // Seconds from Run to the end of the stream, or a negative number when it never came.
  double PlayToEnd()
  {
    // Timing starts before Run and so includes the start-up, which can only lengthen the result.
    // That is why callers check a lower bound.
    auto began = std::chrono::steady_clock::now();
    if (FAILED(mControl->Run()))
      return -1;
    LONG code = 0;
    // An aborted run also ends the wait with S_OK, so the event code has to be checked as well.
    // The -1 then fails a caller's check for at least 1.9 seconds.
    if (mEvents->WaitForCompletion(20000, &code) != S_OK || code != EC_COMPLETE)
      return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  }

  std::filesystem::path mFolder;
  IGraphBuilder* mGraph = nullptr;
  IBaseFilter* mRenderer = nullptr;
  IMediaControl* mControl = nullptr;
  IMediaEvent* mEvents = nullptr;
};

// The renderer keeps the sound's time and gives the graph its clock.
TEST_F(AudioRendererTest, PlaysToTheEndInTheSoundsTimeOnItsOwnClock)
{
  double seconds = PlayToEnd();
  EXPECT_GE(seconds, 1.9);
  IReferenceClock* own = nullptr;
  IReferenceClock* used = nullptr;
  IMediaFilter* timing = nullptr;
  ASSERT_EQ(S_OK, mRenderer->QueryInterface(IID_IReferenceClock, reinterpret_cast<void**>(&own)));
  ASSERT_EQ(S_OK, mGraph->QueryInterface(IID_IMediaFilter, reinterpret_cast<void**>(&timing)));
  EXPECT_EQ(S_OK, timing->GetSyncSource(&used));
  // The same interface pointer on both sides means that the graph runs on the renderer's clock and
  // not on one of its own.
  EXPECT_EQ(own, used);
  Drop(used);
  Drop(timing);
  Drop(own);
}

// Stop in the middle of the sound returns while the stream would still run, and the graph
// plays again from the start afterwards.
TEST_F(AudioRendererTest, StopsPromptlyAndRunsAgain)
{
  ASSERT_TRUE(SUCCEEDED(mControl->Run()));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(S_OK, mControl->Stop());
  LONG code = 0;
  // A wait of zero only looks at what has arrived. After 300 ms of a two-second tone no completion
  // may be there.
  EXPECT_NE(S_OK, mEvents->WaitForCompletion(0, &code));
  IMediaSeeking* seeking = nullptr;
  ASSERT_EQ(S_OK, mGraph->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&seeking)));
  LONGLONG start = 0;
  // Only the current position moves, back to zero; the stop position is left alone. Resuming at
  // 0.3 seconds would leave about 1.7 seconds to play and fail the check for 1.9.
  EXPECT_EQ(S_OK, seeking->SetPositions(&start, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning));
  Drop(seeking);
  EXPECT_GE(PlayToEnd(), 1.9);
}

// Through a wave output device (the sound system's null device, which takes sound at once)
// the sound still lasts its time.
TEST_F(AudioRendererTest, PlaysInItsTimeThroughADevice)
{
  // The variable is set for this one playback and cleared before the check, so that later tests
  // open their usual device. If the renderer took the end of writing for the end of the sound,
  // this run would be far shorter than 1.9 seconds.
  setenv("QZ_WAVE_OUT_DEVICE", "null", 1);
  double seconds = PlayToEnd();
  unsetenv("QZ_WAVE_OUT_DEVICE");
  EXPECT_GE(seconds, 1.9);
}

// The clock waits for sound the device has not played yet, and runs on with the system's
// clock, without going back, once the device has played it all.
TEST(AudioRendererClock, FollowsWhatTheDevicePlayed)
{
  setenv("QZ_WAVE_OUT_DEVICE", "null", 1);
  // Two channels of 16 bits make 4 bytes a frame, and 44100 frames make 176400 bytes a second. The
  // buffer below is that long, so it holds one second of sound.
  WAVEFORMATEX format = {WAVE_FORMAT_PCM, 2, 44100, 44100 * 4, 4, 16, 0};
  HWAVEOUT device = nullptr;
  MMRESULT opened = waveOutOpen(&device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL);
  // Cleared before the result is looked at, so that the skip does not leave it set for other
  // tests.
  unsetenv("QZ_WAVE_OUT_DEVICE");
  if (opened != MMSYSERR_NOERROR)
    GTEST_SKIP() << "no ALSA null device opens here";
  auto* clock = new CAudioRendererClock(nullptr);
  // This reference is taken by hand and given back by NonDelegatingRelease at the end.
  clock->NonDelegatingAddRef();
  auto now = [clock] {
    REFERENCE_TIME time = 0;
    clock->GetTime(&time);
    return time;
  };
  std::vector<char> second(format.nAvgBytesPerSec);
  REFERENCE_TIME start = now();
  clock->Follow(device, format.nAvgBytesPerSec, start);
  // The clock is told of a second of sound that the device has not been given yet. The device's
  // position therefore cannot move, and the clock has to wait.
  clock->Written(LONG(second.size()));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(clock->Following());
  REFERENCE_TIME held = now();
  // Reference time counts in units of 100 ns, so 200000 is 20 ms: a clock that ran on through the
  // 200 ms sleep would fail.
  EXPECT_LT(held - start, 200000);

  WAVEHDR header{};
  header.lpData = second.data();
  header.dwBufferLength = DWORD(second.size());
  waveOutPrepareHeader(device, &header, sizeof header);
  ASSERT_EQ(MMRESULT(MMSYSERR_NOERROR), waveOutWrite(device, &header, sizeof header));
  // Polls until the device has played what was reported, and gives up after 1000 waits of 2 ms,
  // about two seconds.
  for (int i = 0; i < 1000 && clock->Following(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_FALSE(clock->Following());
  REFERENCE_TIME resumed = now();
  EXPECT_GE(resumed, held);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // At least 90 ms must pass on the clock during a sleep of 100 ms, which shows that it runs
  // again.
  EXPECT_GE(now() - resumed, 900000);
  // The clock lets go of the device before the device is closed, and the header is unprepared
  // while the handle is still valid.
  clock->Follow(nullptr, 0, 0);
  clock->NonDelegatingRelease();
  waveOutUnprepareHeader(device, &header, sizeof header);
  EXPECT_EQ(MMRESULT(MMSYSERR_NOERROR), waveOutClose(device));
}

} // namespace

namespace {

// RenderFile builds source, splitter and renderers by itself, for a sound file and for a
// movie's pictures and sound.
TEST(RenderFile, BuildsThePlaybackGraphOfASoundFile)
{
  ASSERT_EQ(S_OK, CoInitialize(nullptr));
  auto folder = std::filesystem::temp_directory_path() / ("qzrender" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::string tone = (folder / "tone.wav").string();
  std::string movie = (folder / "movie.avi").string();
  ASSERT_EQ(0, std::system(("ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i sine=duration=1 -c:a "
                            "pcm_s16le '" + tone + "'").c_str()));
  // Two generated inputs, a test picture and a tone, give the movie one stream of each kind.
  ASSERT_EQ(0, std::system(("ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i "
                            "testsrc=size=64x48:rate=10:duration=1 -f lavfi -i sine=duration=1 -c:v mjpeg -c:a "
                            "pcm_s16le '" + movie + "'").c_str()));
  const struct {
    std::string path;
    HRESULT expected;
  } kFiles[] = {{tone, S_OK}, {movie, S_OK}};
  for (const auto& file : kFiles) {
    // Each file gets a graph of its own, so no filter from the sound file can help to render the
    // movie.
    IGraphBuilder* graph = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                     reinterpret_cast<void**>(&graph)));
    // S_OK is stricter than success: a graph that renders only some of the streams answers with
    // another success code, so the movie needs both pictures and sound.
    EXPECT_EQ(file.expected, graph->RenderFile(std::u16string(file.path.begin(), file.path.end()).c_str(), nullptr))
      << file.path;
    IMediaControl* control = nullptr;
    IMediaEvent* events = nullptr;
    ASSERT_EQ(S_OK, graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control)));
    ASSERT_EQ(S_OK, graph->QueryInterface(IID_IMediaEvent, reinterpret_cast<void**>(&events)));
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    LONG code = 0;
    EXPECT_EQ(S_OK, events->WaitForCompletion(20000, &code)) << file.path;
    EXPECT_EQ(EC_COMPLETE, code);
    control->Stop();
    Drop(events);
    Drop(control);
    Drop(graph);
  }
  std::filesystem::remove_all(folder);
  CoUninitialize();
}

} // namespace
