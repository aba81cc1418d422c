/*
 * Makes small sound, movie and picture files with the ffmpeg command and checks what the file
 * source, the splitters and CMediaFileStream make of them. A reader test takes a row of kCases,
 * makes its file, joins source and splitter in a graph through Open, then either inspects the
 * offered types and seeking or plays the sound into a CTestSink. A source test opens its file
 * directly with CMediaFileStream and again through AddSourceFilter, and expects both answers to
 * fit together. The files lie in a folder named after the process id, are made on first use and
 * are shared until their suite ends.
 */
#include "CMediaFileStream.h"
#include "MediaProbe.h"
#include "TestFilters.h"
#include "dshow_readers.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Takes the pointer by reference and clears it, so a second Drop, or one after a setup that
// stopped halfway, does nothing.
template <typename T>
void Drop(T*& object)
{
  if (object)
    object->Release();
  object = nullptr;
}

// Each byte becomes one UTF-16 unit without decoding, which holds for ASCII paths.
std::u16string Wide(const std::string& text)
{
  return std::u16string(text.begin(), text.end());
}

// A fixture file of the test's folder, made by the ffmpeg command once per run.
struct SReaderCase {
  const char* file;
  // Goes between the common ffmpeg flags and the output path. The file's extension picks the
  // container unless the arguments name one with -f.
  const char* arguments;
  const GUID* splitter; // NULL: the file's source is its own reader
  bool video;
  bool audio;
  // The rate and the channels must agree with -ar and -ac in the arguments, because the tests
  // compare them with the decoded format.
  DWORD sampleRate;
  WORD channels;
};

// Each row lasts three seconds, and the movies are 160x120 at ten frames a second. The tests have
// these numbers written into their checks, so a new row must keep them.
const SReaderCase kCases[] = {
  {"tone.wav", "-f lavfi -i sine=frequency=440:duration=3 -ar 22050 -ac 1 -c:a pcm_s16le", &CLSID_WAVEParser, false,
   true, 22050, 1},
  {"tone.mp3", "-f lavfi -i sine=frequency=440:duration=3 -ar 44100 -ac 2 -c:a libmp3lame", &CLSID_MPEG1Splitter,
   false, true, 44100, 2},
  {"tone.wma", "-f lavfi -i sine=frequency=440:duration=3 -ar 44100 -ac 2 -c:a wmav2", nullptr, false, true, 44100,
   2},
  {"movie.avi",
   "-f lavfi -i testsrc=size=160x120:rate=10:duration=3 -f lavfi -i sine=duration=3 -ar 22050 -ac 1 -c:v mjpeg "
   "-c:a pcm_s16le -shortest",
   &CLSID_AviSplitter, true, true, 22050, 1},
  {"movie.mov",
   "-f lavfi -i testsrc=size=160x120:rate=10:duration=3 -f lavfi -i sine=duration=3 -ar 44100 -ac 2 -c:v mjpeg "
   "-c:a pcm_s16le -shortest",
   &CLSID_QuickTimeParser, true, true, 44100, 2},
};

// GoogleTest finds this by the argument's type and shows the file name for a failing case; without
// it the struct would be printed as raw bytes.
void PrintTo(const SReaderCase& test, std::ostream* out)
{
  *out << test.file;
}

std::filesystem::path FixtureFolder()
{
  // The process id keeps test programs that run side by side out of each other's files.
  return std::filesystem::temp_directory_path() / ("qzreaders" + std::to_string(getpid()));
}

void RemoveFixtures()
{
  // Setting the variable to anything, even to nothing, keeps the files for a look afterwards.
  if (!getenv("QZ_KEEP_OUTPUT"))
    std::filesystem::remove_all(FixtureFolder());
}

// The fixture's path, made by the ffmpeg command with the arguments on first use.
std::string MakeFixture(const char* file, const char* arguments)
{
  std::filesystem::create_directories(FixtureFolder());
  std::string path = (FixtureFolder() / file).string();
  // The name alone decides the reuse, not the arguments. tone.wav and movie.avi stand in both case
  // tables with different arguments, and removing the folder at the end of a suite keeps them
  // apart.
  if (!std::filesystem::exists(path)) {
    // -nostdin stops ffmpeg from reading the input of the test program, and the quotes keep a path
    // with spaces one word for the shell.
    std::string command =
        std::string("ffmpeg -nostdin -hide_banner -loglevel error -y ") + arguments + " '" + path + "'";
    // An ASSERT can't be used in a function that returns a value. After a failed command the path
    // is still returned, and the test goes on to fail at opening the file.
    EXPECT_EQ(0, std::system(command.c_str())) << command;
  }
  return path;
}

// Holds the graph of one test. Open has to succeed before PinType is called, since that looks up
// pins on mReader.
class ReaderTest : public ::testing::TestWithParam<SReaderCase> {
protected:
  // Runs once after the suite's last test, so both reader tests of a row share one file.
  static void TearDownTestSuite() { RemoveFixtures(); }

  static std::string Fixture(const SReaderCase& test) { return MakeFixture(test.file, test.arguments); }

  // When an ASSERT fails here GoogleTest skips the test's body but still calls TearDown, which
  // therefore copes with a null graph.
  void SetUp() override
  {
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                     reinterpret_cast<void**>(&mGraph)));
  }

  void TearDown() override
  {
    IMediaControl* control = nullptr;
    if (mGraph && SUCCEEDED(mGraph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control)))) {
      // A test left early by an ASSERT may still be streaming; the graph is stopped before its
      // filters are let go.
      control->Stop();
      control->Release();
    }
    // The references go before CoUninitialize, as COM objects must not outlive the apartment's
    // last initialisation.
    Drop(mReader);
    Drop(mSource);
    Drop(mGraph);
    CoUninitialize();
  }

  // Adds the file's source and, for one that needs it, the splitter behind it; the reader
  // is the filter with the decoded pins.
  HRESULT Open(const SReaderCase& test, const std::string& path)
  {
    HRESULT result = mGraph->AddSourceFilter(Wide(path).c_str(), u"File", &mSource);
    if (FAILED(result))
      return result;
    if (!test.splitter) {
      // Both members point to the same filter here and TearDown releases both, so the second one
      // needs a reference of its own.
      mReader = mSource;
      mReader->AddRef();
      return S_OK;
    }
    result = CoCreateInstance(*test.splitter, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                              reinterpret_cast<void**>(&mReader));
    // From here each step runs only if the one before succeeded, and every outcome reaches the two
    // Drop calls, which accept pins that were never found.
    if (SUCCEEDED(result))
      result = mGraph->AddFilter(mReader, u"Splitter");
    IPin* output = nullptr;
    IPin* input = nullptr;
    if (SUCCEEDED(result))
      result = mSource->FindPin(u"Output", &output);
    if (SUCCEEDED(result))
      result = mReader->FindPin(u"Input", &input);
    // ConnectDirect puts no other filter in between, so the splitter itself must accept what the
    // source offers. The null type leaves the choice of type to the two pins.
    if (SUCCEEDED(result))
      result = mGraph->ConnectDirect(output, input, nullptr);
    Drop(output);
    Drop(input);
    return result;
  }

  // The first type a pin of the reader offers; the pin's absence leaves the type empty.
  bool PinType(const char16_t* name, CMediaType* type)
  {
    IPin* pin = nullptr;
    // For a file with only sound the missing video pin is the expected answer: false is then
    // compared with the row's false.
    if (FAILED(mReader->FindPin(name, &pin)))
      return false;
    IEnumMediaTypes* types = nullptr;
    AM_MEDIA_TYPE* first = nullptr;
    // Next gives S_OK only if it delivered the one type asked for. The count of fetched items may
    // be null because just one is requested.
    bool found = SUCCEEDED(pin->EnumMediaTypes(&types)) && types->Next(1, &first, nullptr) == S_OK;
    if (found) {
      *type = *first;
      // The assignment gave the caller's type its own copy of the format block, so the
      // enumerator's structure and block are both freed here.
      DeleteMediaType(first);
    }
    Drop(types);
    Drop(pin);
    return found;
  }

  IGraphBuilder* mGraph = nullptr;
  IBaseFilter* mSource = nullptr;
  // The same filter as mSource when the row names no splitter.
  IBaseFilter* mReader = nullptr;
};

TEST_P(ReaderTest, OpensWithItsDurationStreamsAndFormats)
{
  const SReaderCase& test = GetParam();
  std::string path = Fixture(test);
  ASSERT_EQ(S_OK, Open(test, path));

  CMediaType video;
  CMediaType audio;
  // An ASSERT, because the lines below read the format block, which exists only if the pin gave a
  // type.
  ASSERT_EQ(test.video, PinType(u"Video Out", &video));
  ASSERT_EQ(test.audio, PinType(u"Audio Out", &audio));
  if (test.video) {
    EXPECT_EQ(MEDIATYPE_Video, video.majortype);
    EXPECT_EQ(MEDIASUBTYPE_RGB32, video.subtype);
    // The format type has to be known before pbFormat may be read as a VIDEOINFOHEADER.
    ASSERT_EQ(FORMAT_VideoInfo, video.formattype);
    const auto* info = reinterpret_cast<const VIDEOINFOHEADER*>(video.pbFormat);
    EXPECT_EQ(160, info->bmiHeader.biWidth);
    EXPECT_EQ(120, info->bmiHeader.biHeight);
    // Times count in units of 100 ns: ten frames a second give 10000000 / 10 = 1000000 for each
    // frame.
    EXPECT_EQ(1000000, info->AvgTimePerFrame);
  }
  if (test.audio) {
    EXPECT_EQ(MEDIASUBTYPE_PCM, audio.subtype);
    ASSERT_EQ(FORMAT_WaveFormatEx, audio.formattype);
    const auto* wave = reinterpret_cast<const WAVEFORMATEX*>(audio.pbFormat);
    EXPECT_EQ(test.sampleRate, wave->nSamplesPerSec);
    EXPECT_EQ(test.channels, wave->nChannels);
    EXPECT_EQ(16, wave->wBitsPerSample);
  }

  IMediaSeeking* seeking = nullptr;
  ASSERT_EQ(S_OK, mGraph->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&seeking)));
  LONGLONG duration = 0;
  EXPECT_EQ(S_OK, seeking->GetDuration(&duration));
  // The tolerance leaves room for codecs that work in whole frames: an MP3 frame at 44100 Hz holds
  // 1152 samples, about 0.026 seconds.
  EXPECT_NEAR(3.0, double(duration) / 1e7, 0.15);
  // 1.5 seconds, the middle of the file. The graph has not run, so the position must read back
  // exactly as it was set.
  LONGLONG position = 15000000;
  EXPECT_EQ(S_OK, seeking->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning));
  LONGLONG current = 0;
  EXPECT_EQ(S_OK, seeking->GetCurrentPosition(&current));
  EXPECT_EQ(position, current);
  Drop(seeking);
}

// The audio decodes whole through the graph: as many bytes as the file's seconds hold.
TEST_P(ReaderTest, PlaysItsSoundToTheEnd)
{
  const SReaderCase& test = GetParam();
  ASSERT_EQ(S_OK, Open(test, Fixture(test)));
  HRESULT result = S_OK;
  CTestSink* sink = new CTestSink(nullptr, &result);
  // An object of the base classes starts with a count of zero. This reference is the test's own
  // and keeps the sink alive independently of the graph.
  sink->NonDelegatingAddRef();
  CMediaType pcm;
  pcm.InitMediaType();
  // Only the major type is set. The sink compares with MatchesPartial, which lets an empty subtype
  // or format type match anything, so every rate and channel count fits.
  pcm.SetType(&MEDIATYPE_Audio);
  // Must come before the connection: with an empty list the sink's pin takes nothing but video.
  sink->Accept({pcm});
  ASSERT_EQ(S_OK, mGraph->AddFilter(sink, u"Sink"));
  IPin* output = nullptr;
  ASSERT_EQ(S_OK, mReader->FindPin(u"Audio Out", &output));
  ASSERT_EQ(S_OK, mGraph->ConnectDirect(output, sink->GetPin(0), nullptr));
  Drop(output);
  IMediaFilter* timing = nullptr;
  ASSERT_EQ(S_OK, mGraph->QueryInterface(IID_IMediaFilter, reinterpret_cast<void**>(&timing)));
  // Without a clock nothing waits for the samples' times, so three seconds of sound pass as fast
  // as they decode.
  timing->SetSyncSource(nullptr);
  Drop(timing);
  IMediaControl* control = nullptr;
  ASSERT_EQ(S_OK, mGraph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control)));
  // Run may answer S_FALSE while filters are still changing state, which is no failure.
  ASSERT_TRUE(SUCCEEDED(control->Run()));
  // The 20 seconds only bound a stream that hangs; the wait returns as soon as the end arrives.
  EXPECT_TRUE(sink->WaitForEnd(20000));
  LONGLONG bytes = 0;
  // Counted before Stop, because the sink's Stop clears its record.
  for (const ReceivedSample& sample : sink->Samples())
    bytes += sample.size;
  control->Stop();
  Drop(control);
  // The 2.0 is the two bytes of a 16-bit sample. For tone.mp3 a second takes 44100 * 2 * 2 =
  // 176400 bytes, so three seconds are 529200.
  double seconds = double(bytes) / (test.sampleRate * 2.0 * test.channels);
  EXPECT_NEAR(3.0, seconds, 0.15);
  // Gives back the test's own reference; the graph keeps its reference until TearDown.
  sink->NonDelegatingRelease();
}

INSTANTIATE_TEST_SUITE_P(Files, ReaderTest, ::testing::ValuesIn(kCases));

// What the file source and the readers make of a file: a picture, whatever its name, is no
// media, and a cover picture in a sound file is no video; a movie of one frame still is one.
struct SSourceCase {
  const char* file;
  const char* arguments;
  // VFW_E_INVALID_FILE_FORMAT stands for a file refused as a whole, VFW_E_NO_TYPES for a media
  // file without a stream of this kind.
  HRESULT video;
  HRESULT audio;
};

void PrintTo(const SSourceCase& test, std::ostream* out)
{
  *out << test.file;
}

// One single frame, since the color source makes 25 a second and 1 / 25 = 0.04. A macro lets the
// compiler join it with further options in the table.
#define QZ_PICTURE "-f lavfi -i color=c=0x2040C0:size=32x24:duration=0.04"
const SSourceCase kSourceCases[] = {
  {"picture.jpg", QZ_PICTURE, VFW_E_INVALID_FILE_FORMAT, VFW_E_INVALID_FILE_FORMAT},
  {"picture.png", QZ_PICTURE, VFW_E_INVALID_FILE_FORMAT, VFW_E_INVALID_FILE_FORMAT},
  {"picture.bmp", QZ_PICTURE, VFW_E_INVALID_FILE_FORMAT, VFW_E_INVALID_FILE_FORMAT},
  {"picture.tga", QZ_PICTURE, VFW_E_INVALID_FILE_FORMAT, VFW_E_INVALID_FILE_FORMAT},
  {"jpeg-named.avi", QZ_PICTURE " -f mjpeg", VFW_E_INVALID_FILE_FORMAT, VFW_E_INVALID_FILE_FORMAT},
  {"animated.gif", "-f lavfi -i testsrc=size=32x24:rate=5:duration=1", VFW_E_INVALID_FILE_FORMAT,
   VFW_E_INVALID_FILE_FORMAT},
  {"covered.mp3",
   "-f lavfi -i sine=duration=1 " QZ_PICTURE " -map 0 -map 1 -c:a libmp3lame -c:v png -disposition:v attached_pic",
   VFW_E_NO_TYPES, S_OK},
  {"movie.avi", "-f lavfi -i testsrc=size=32x24:rate=10:duration=1 -c:v mjpeg", S_OK, VFW_E_NO_TYPES},
  {"one-frame.avi", QZ_PICTURE " -c:v mjpeg", S_OK, VFW_E_NO_TYPES},
  {"movie.mp4", "-f lavfi -i testsrc=size=32x24:rate=10:duration=1 -c:v mpeg4", S_OK, VFW_E_NO_TYPES},
  {"tone.wav", "-f lavfi -i sine=duration=1 -c:a pcm_s16le", VFW_E_NO_TYPES, S_OK},
};
#undef QZ_PICTURE

class SourceTest : public ::testing::TestWithParam<SSourceCase> {
protected:
  static void TearDownTestSuite() { RemoveFixtures(); }
};

TEST_P(SourceTest, OpensMoviesAndSoundsButNoPictures)
{
  const SSourceCase& test = GetParam();
  std::string path = MakeFixture(test.file, test.arguments);
  CMediaFileStream stream;
  // The same stream object is opened twice, so the second Open must give the right answer after a
  // success as well as after a failure.
  EXPECT_EQ(test.video, stream.Open(path, AVMEDIA_TYPE_VIDEO));
  EXPECT_EQ(test.audio, stream.Open(path, AVMEDIA_TYPE_AUDIO));

  ASSERT_EQ(S_OK, CoInitialize(nullptr));
  IGraphBuilder* graph = nullptr;
  ASSERT_EQ(S_OK, CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                   reinterpret_cast<void**>(&graph)));
  IBaseFilter* source = nullptr;
  HRESULT added = graph->AddSourceFilter(Wide(path).c_str(), nullptr, &source);
  // One readable kind of stream is enough for the graph. Otherwise the graph answers with its own
  // code, not with the VFW_E_INVALID_FILE_FORMAT the stream gave above.
  if (test.video == S_OK || test.audio == S_OK)
    EXPECT_EQ(S_OK, added);
  else
    EXPECT_EQ(VFW_E_UNKNOWN_FILE_TYPE, added);
  Drop(source);
  Drop(graph);
  CoUninitialize();
}

INSTANTIATE_TEST_SUITE_P(Files, SourceTest, ::testing::ValuesIn(kSourceCases));

// Files that are no media fail at AddSourceFilter and leave nothing in the graph.
TEST(ReaderFailures, RefusesFilesThatAreNoMedia)
{
  ASSERT_EQ(S_OK, CoInitialize(nullptr));
  auto folder = std::filesystem::temp_directory_path() / ("qzbadreaders" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::string tone = (folder / "tone.mp3").string();
  ASSERT_EQ(0, std::system(("ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i sine=duration=3 -c:a "
                            "libmp3lame '" + tone + "'").c_str()));
  std::ifstream whole(tone, std::ios::binary);
  // The first 300 bytes of a real MP3: the file begins like sound but breaks off at once.
  std::string head(300, '\0');
  whole.read(head.data(), std::streamsize(head.size()));
  // The unnamed stream closes at the end of its statement, so the bytes are on disk before a graph
  // opens the file.
  std::ofstream(folder / "cut.mp3", std::ios::binary) << head;
  std::ofstream(folder / "text.wav") << "These words are no sound at all.\n";
  std::ofstream(folder / "empty.wav");
  std::ofstream(folder / "empty.wma");

  // missing.avi is never written, which covers a path without a file.
  for (const char* name : {"cut.mp3", "text.wav", "empty.wav", "empty.wma", "missing.avi"}) {
    // A new graph for each name, so that a filter left by one file can't be blamed on the next.
    IGraphBuilder* graph = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                     reinterpret_cast<void**>(&graph)));
    // A value that is not null, so the check below proves that a failing AddSourceFilter clears
    // the pointer rather than leaving it untouched.
    IBaseFilter* source = reinterpret_cast<IBaseFilter*>(1);
    EXPECT_TRUE(FAILED(graph->AddSourceFilter(Wide((folder / name).string()).c_str(), nullptr, &source))) << name;
    EXPECT_EQ(nullptr, source) << name;
    IEnumFilters* filters = nullptr;
    ASSERT_EQ(S_OK, graph->EnumFilters(&filters));
    IBaseFilter* any = nullptr;
    // S_FALSE means fewer filters than the one asked for, so the graph is empty.
    EXPECT_EQ(S_FALSE, filters->Next(1, &any, nullptr)) << name;
    Drop(any);
    Drop(filters);
    Drop(graph);
  }
  std::filesystem::remove_all(folder);
  CoUninitialize();
}

// A decoded frame of a movie is the picture it was made from.
TEST(MediaFileStream, DecodesTheFramesPicture)
{
  auto folder = std::filesystem::temp_directory_path() / ("qzframes" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::string path = (folder / "movie.avi").string();
  // -q:v 2 asks for high JPEG quality.
  ASSERT_EQ(0, std::system(("ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i "
                            "testsrc=size=160x120:rate=10:duration=2 -c:v mjpeg -q:v 2 '" + path + "'").c_str()));
  CMediaFileStream stream;
  ASSERT_EQ(S_OK, stream.Open(path, AVMEDIA_TYPE_VIDEO));
  ASSERT_EQ(S_OK, stream.Seek(10000000));
  std::vector<BYTE> frame;
  REFERENCE_TIME start = 0;
  REFERENCE_TIME stop = 0;
  // Skips frames that end at or before the target. The frame from 9000000 to 10000000 is passed
  // over, and the one from 10000000 to 11000000 ends the loop. A failing Next leaves the test, so
  // the loop can't spin at the end of the file.
  do
    ASSERT_EQ(S_OK, stream.Next(frame, &start, &stop));
  while (stop <= 10000000);
  EXPECT_EQ(10000000, start);
  // Bottom-up BGRX against top-down RGB.
  std::vector<unsigned char> ours(size_t(160 * 120 * 3));
  // Turns the rows over and swaps the colours. For y = 0, x = 0 and c = 0 the source is row 119,
  // byte 119 * 160 * 4 + 2 = 76162, the red of the top left pixel; c = 2 reads its blue at 76160,
  // and the fourth byte is left out.
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 160; ++x)
      for (int c = 0; c < 3; ++c)
        ours[size_t((y * 160 + x) * 3 + c)] = frame[size_t(((119 - y) * 160 + x) * 4 + 2 - c)];
  std::vector<unsigned char> expected = DecodeFrame(path, 1.0, 160, 120);
  ASSERT_EQ(ours.size(), expected.size());
  // A bound on the mean lets small differences in decoding pass, where an exact comparison would
  // not.
  EXPECT_LT(MeanDifference(ours, expected), 4.0);
  std::filesystem::remove_all(folder);
}

} // namespace
