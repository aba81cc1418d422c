/*
 * Runs whole conversions with the audio and video administrators and probes the files they write.
 * The fixture makes a tone of two seconds in a temporary folder; a test sets input and output on
 * an administrator, and Convert creates its graph, plays it to the end and releases it. Results
 * are judged by codec, container, length and, for QuickTime input, by comparing pictures. Further
 * tests make sure that an output naming the input is refused before the input is touched.
 * Parameterised suites repeat a test over containers, spellings or movies.
 */
#include "AdministratorRun.h"
#include "CAudioConverterAdministrator.h"
#include "CAudioEncoderFilter.h"
#include "CAviAudioWriterFilters.h"
#include "CDirectShowGraph.h"
#include "CVideoConverterAdministrator.h"
#include "CWindowsMediaSystem.h"
#include "CWmaAudioWriterFilters.h"
#include "FilterModule.h"
#include "MediaProbe.h"
#include "MovieFixtures.h"
#include "TemporaryRegistry.h"
#include "objbase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Shared ground for the conversion tests. COM has to run before the filter module is registered
// and the catalogue is made, and TearDown takes things down in the opposite direction.
class ConverterTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    ASSERT_TRUE(RegisterFilterModule());
    // The Windows Media writers take their profiles from the catalogue.
    mCatalogue = std::make_unique<CWindowsMediaSystem>();
    // Width and height of 0 and no video codec make a file with sound only, two seconds long.
    ASSERT_TRUE(MakeMovie(Path("tone.wav"), {0, 0, 2, nullptr, "pcm_s16le"}));
  }
  void TearDown() override
  {
    // A test may have changed the working folder of the whole process, which would otherwise carry
    // over into later tests.
    std::filesystem::current_path(mWorkingFolder);
    // The catalogue goes while COM is still running.
    mCatalogue.reset();
    CoFreeUnusedLibraries();
    CoUninitialize();
  }
  std::string Path(const std::string& name) const { return mStore.Folder() + "/" + name; }
  // Reads the file byte for byte, so that two readings can be compared. A file that cannot be
  // opened gives an empty string.
  static std::string Contents(const std::string& path)
  {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Converts as the converter panels do: created, played without the clock to the end, then
  // stopped and released.
  static bool Convert(CDirectShowAdministrator& administrator)
  {
    return CAdministratorRun::CreateAndPlayToEnd(&administrator, 60);
  }
  void SetAudioInput(CAudioConverterAdministrator& administrator, const std::string& input)
  {
    administrator.SetInputFile(input.c_str());
    administrator.SetInputSplitterType(kSplitterWav);
    // The length of tone.wav as SetUp made it; progress is measured against it.
    administrator.SetInputDuration(2);
  }
  // Video 1 pictures of 160 by 120 at 10 a second, in the container.
  static void SetVideoOutput(CVideoConverterAdministrator& administrator, const std::string& output,
                             ESplitterType container)
  {
    administrator.SetFilePath(output.c_str());
    administrator.SetSplitterType(container);
    administrator.SetVideoType(kVideoMsVideo1);
    administrator.SetWidth(160);
    administrator.SetHeight(120);
    administrator.SetFrameRate(10);
  }

  TemporaryRegistry mStore;
  // Remembered when the fixture is constructed, before a test body can change the folder.
  std::filesystem::path mWorkingFolder = std::filesystem::current_path();
  std::unique_ptr<CWindowsMediaSystem> mCatalogue;
};

struct SAudioCase {
  // Serves as the label in test output and as the extension of the file written.
  const char* name;
  ESplitterType container;
  EAudioType type;
  unsigned long bitrate;
  // Just the beginning of the codec's name, so "wmav" covers the versions of Windows Media Audio.
  const char* codec;
  // Has to occur somewhere in the probed format name, not equal it.
  const char* format;
  // 22050 Hz is wanted: a pin that offers a multiple of it is taken as it is.
  const char* sampleRate;
};

// GoogleTest finds this function through the parameter's namespace and prints the name in place of
// the raw bytes of the struct.
void PrintTo(const SAudioCase& test, std::ostream* out)
{
  *out << test.name;
}

class AudioWriterTest : public ConverterTest, public ::testing::WithParamInterface<SAudioCase> {};

// The sound of a 44100 Hz WAV file written into each audio container, in stereo.
TEST_P(AudioWriterTest, WritesTheSoundInTheContainer)
{
  const SAudioCase& c = GetParam();
  CAudioConverterAdministrator administrator;
  SetAudioInput(administrator, Path("tone.wav"));
  // The output lies in a subfolder that this test does not create itself.
  std::string output = Path(std::string("Out/Sound.") + c.name);
  administrator.SetFilePath(output.c_str());
  administrator.SetSplitterType(c.container);
  administrator.SetAudioType(c.type);
  administrator.SetAudioBitrate(c.bitrate);
  ASSERT_TRUE(Convert(administrator));
  std::map<std::string, std::string> facts = ProbeMedia(output);
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // that the name begins with the expected text.
  EXPECT_EQ(0u, facts["audio.codec_name"].rfind(c.codec, 0)) << facts["audio.codec_name"];
  EXPECT_NE(std::string::npos, facts["format.format_name"].find(c.format)) << facts["format.format_name"];
  EXPECT_EQ("2", facts["audio.channels"]);
  // The sound is decoded to measure it, so a header that merely claims two seconds is not enough.
  // Between 1.85 and 2.15 passes.
  EXPECT_NEAR(2.0, DecodedAudioSeconds(output), 0.15);
  EXPECT_EQ(c.sampleRate, facts["audio.sample_rate"]);
}

// The source has 44100 Hz, which is 2 × 22050, so the WAV and WMA cases keep that rate. The MP3
// and AVI cases come out at 22050.
INSTANTIATE_TEST_SUITE_P(Containers, AudioWriterTest,
                         ::testing::Values(SAudioCase{"wav", kSplitterWav, kAudioPcm, 0, "pcm_s16le", "wav", "44100"},
                                           SAudioCase{"mp3", kSplitterMp3, kAudioPcm, 64000, "mp3", "mp3", "22050"},
                                           SAudioCase{"wma", kSplitterWindowsMedia, kAudioPcm, 64000, "wmav", "asf",
                                                      "44100"},
                                           SAudioCase{"avi", kSplitterAvi, kAudioPcm, 0, "pcm_s16le", "avi", "22050"}));

TEST_F(ConverterTest, AnAudioContainerWithoutWriterFails)
{
  CAudioConverterAdministrator administrator;
  SetAudioInput(administrator, Path("tone.wav"));
  administrator.SetFilePath(Path("sound.mpg").c_str());
  administrator.SetSplitterType(kSplitterMpeg1);
  EXPECT_FALSE(administrator.Create());
  // A failed Create must leave no half-built graph behind.
  EXPECT_EQ(nullptr, administrator.GetGraph());
}

// An AVI group whose PCM compressor cannot be made.
class CNoPcmCompressorFilters : public CAviAudioWriterFilters {
public:
  using CAviAudioWriterFilters::CAviAudioWriterFilters;
  bool CreateFilters() override
  {
    // The base class goes first, because it sets up its own encoder, which the next line then
    // replaces.
    CAviAudioWriterFilters::CreateFilters();
    SetAudioEncoder(new CAudioEncoderFilter(GetGraph(), "Missing PCM"));
    return true;
  }
};

class CNoPcmCompressorConverter : public CAudioConverterAdministrator {
public:
  // Makes the AVI group directly, so the test below sets neither an output container nor an audio
  // type. The group needs the file path before its own Create.
  bool CreateOutputFilters() override
  {
    auto* group = new CNoPcmCompressorFilters(GetGraph());
    SetOutputFilters(group);
    group->SetFilePath(GetFilePath());
    return group->Create();
  }
};

// PCM goes straight into the multiplexer when no PCM compressor is there.
TEST_F(ConverterTest, AviPcmWithoutCompressorGoesStraightToTheMultiplexer)
{
  CNoPcmCompressorConverter administrator;
  SetAudioInput(administrator, Path("tone.wav"));
  administrator.SetFilePath(Path("direct.avi").c_str());
  ASSERT_TRUE(Convert(administrator));
  std::map<std::string, std::string> facts = ProbeMedia(Path("direct.avi"));
  // The sound must still arrive as 16-bit PCM, with its whole length.
  EXPECT_EQ("pcm_s16le", facts["audio.codec_name"]);
  EXPECT_NEAR(2.0, DecodedAudioSeconds(Path("direct.avi")), 0.15);
}

TEST_F(ConverterTest, AWindowsMediaAudioWriterWantsAnAudioPin)
{
  CDirectShowGraph graph;
  ASSERT_TRUE(graph.Create());
  CWmaAudioWriterFilters group(&graph);
  group.SetFilePath(Path("video-only.wma").c_str());
  ASSERT_TRUE(group.Create());
  CAudioEncoderFilter notAnOutput(&graph, "Nothing");
  // The group itself was created without trouble; connecting must fail because the second pin is
  // null.
  EXPECT_FALSE(group.Connect(notAnOutput.GetOutputPin(), nullptr));
  group.Release();
}

// One way of writing the input's path. The path is built by a function because the temporary
// folder is known only once the test runs, and because some spellings need a link, a folder or a
// change of directory first.
struct SSelfCase {
  const char* name;
  // The output's spelling of the input "tone.wav" in the folder.
  std::string (*spell)(const std::string& folder);
};

void PrintTo(const SSelfCase& test, std::ostream* out)
{
  *out << test.name;
}

class SelfConversionTest : public ConverterTest, public ::testing::WithParamInterface<SSelfCase> {};

// However the output names the input, the input is never written over.
TEST_P(SelfConversionTest, IsRefusedAndTheSourceStaysIntact)
{
  std::string input = Path("tone.wav");
  // Taken before any administrator is set up. Comparing the bytes afterwards shows a file that was
  // emptied or rewritten, even if Create reported failure.
  std::string before = Contents(input);
  std::string output = GetParam().spell(mStore.Folder());
  CAudioConverterAdministrator administrator;
  SetAudioInput(administrator, input);
  administrator.SetFilePath(output.c_str());
  administrator.SetSplitterType(kSplitterWav);
  EXPECT_FALSE(administrator.Create());
  EXPECT_EQ(nullptr, administrator.GetGraph());
  EXPECT_EQ(before, Contents(input));

  // The video administrator has to refuse the same output. Its input is the same sound file, so
  // the input video type is set to none.
  CVideoConverterAdministrator video;
  video.SetInputFile(input.c_str());
  video.SetInputSplitterType(kSplitterWav);
  video.SetInputVideoType(kVideoNone);
  video.SetFilePath(output.c_str());
  EXPECT_FALSE(video.Create());
  EXPECT_EQ(before, Contents(input));
}

std::string SamePath(const std::string& folder)
{
  return folder + "/tone.wav";
}

std::string ThroughLink(const std::string& folder)
{
  // The two paths have different text and lead to the same file, so comparing strings would not
  // notice.
  std::filesystem::create_symlink(folder + "/tone.wav", folder + "/link.wav");
  return folder + "/link.wav";
}

std::string ThroughFolderLink(const std::string& folder)
{
  // The link sits in the folder it points to, so "again/tone.wav" is the original reached by a
  // detour.
  std::filesystem::create_directory_symlink(folder, folder + "/again");
  return folder + "/again/tone.wav";
}

std::string WithDotSegments(const std::string& folder)
{
  // The folder must exist, since the system walks into "sub" before it follows "..".
  std::filesystem::create_directory(folder + "/sub");
  return folder + "/./sub/../tone.wav";
}

std::string Relative(const std::string& folder)
{
  // Changes the folder for the whole process until TearDown restores it. EXPECT is used because
  // ASSERT needs a function returning void, and this one returns the path.
  EXPECT_EQ(0, chdir(folder.c_str()));
  return "./tone.wav";
}

INSTANTIATE_TEST_SUITE_P(Spellings, SelfConversionTest,
                         ::testing::Values(SSelfCase{"Same", SamePath}, SSelfCase{"Link", ThroughLink},
                                           SSelfCase{"FolderLink", ThroughFolderLink},
                                           SSelfCase{"DotSegments", WithDotSegments},
                                           SSelfCase{"Relative", Relative}));

// A name that differs in case only is another file here, and is written.
TEST_F(ConverterTest, ANameDifferingInCaseIsAnotherFile)
{
  std::string before = Contents(Path("tone.wav"));
  CAudioConverterAdministrator administrator;
  SetAudioInput(administrator, Path("tone.wav"));
  administrator.SetFilePath(Path("TONE.wav").c_str());
  ASSERT_TRUE(Convert(administrator));
  // Writing "TONE.wav" must leave the source as it was, and both names must exist afterwards.
  EXPECT_EQ(before, Contents(Path("tone.wav")));
  EXPECT_TRUE(std::filesystem::exists(Path("TONE.wav")));
}

TEST_F(ConverterTest, ProgressIsZeroWithoutInputDuration)
{
  CAudioConverterAdministrator administrator;
  SetAudioInput(administrator, Path("tone.wav"));
  // Overrides the two seconds from SetAudioInput. With no length to measure against, progress has
  // to be plain zero.
  administrator.SetInputDuration(0);
  administrator.SetFilePath(Path("copy.wav").c_str());
  ASSERT_TRUE(administrator.Create());
  EXPECT_EQ(0.0, administrator.GetProgress());
  // The text names the file without its folder.
  EXPECT_STREQ("Converting tone.wav... ", administrator.GetText());
  // This test calls Create itself and does not go through Convert, so it releases the graph
  // itself.
  administrator.Release();
}

// One output container and the video codec expected in it. The codec depends on the container:
// SetVideoOutput asks for Video 1 in both cases, yet the Windows Media file holds "wmv2".
struct SVideoCase {
  const char* name;
  ESplitterType container;
  const char* codec;
};

void PrintTo(const SVideoCase& test, std::ostream* out)
{
  *out << test.name;
}

class VideoConversionTest : public ConverterTest, public ::testing::WithParamInterface<SVideoCase> {};

// A movie with sound converted into a video file with both streams.
TEST_P(VideoConversionTest, WritesVideoAndSound)
{
  const SVideoCase& c = GetParam();
  ASSERT_TRUE(MakeMovie(Path("movie.avi"), {160, 120, 2, "mjpeg", "pcm_s16le"}));
  CVideoConverterAdministrator administrator;
  administrator.SetInputFile(Path("movie.avi").c_str());
  administrator.SetInputSplitterType(kSplitterAvi);
  administrator.SetInputDuration(2);
  std::string output = Path(std::string("Converted.") + c.name);
  SetVideoOutput(administrator, output, c.container);
  ASSERT_TRUE(Convert(administrator));
  std::map<std::string, std::string> facts = ProbeMedia(output);
  // A fact that was not probed reads as an empty string from the map, so a missing stream fails
  // these checks without an exception.
  EXPECT_EQ(c.codec, facts["video.codec_name"]);
  EXPECT_EQ("160", facts["video.width"]);
  EXPECT_FALSE(facts["audio.codec_name"].empty());
  // A missing duration turns into 0 and falls outside the accepted 1.7 to 2.3 seconds.
  EXPECT_NEAR(2.0, std::atof(facts["format.duration"].c_str()), 0.3);
}

INSTANTIATE_TEST_SUITE_P(Containers, VideoConversionTest,
                         ::testing::Values(SVideoCase{"avi", kSplitterAvi, "msvideo1"},
                                           SVideoCase{"wmv", kSplitterWindowsMedia, "wmv2"}));

// A movie to make and the file name, with extension, under which it is stored as input.
struct SQuickTimeCase {
  const char* name;
  SMovie movie;
};

void PrintTo(const SQuickTimeCase& test, std::ostream* out)
{
  *out << test.name;
}

class QuickTimeInputTest : public ConverterTest, public ::testing::WithParamInterface<SQuickTimeCase> {};

// Ordinary movies of the QuickTime family converted through the QuickTime input: both streams
// come out, for the whole length.
TEST_P(QuickTimeInputTest, ConvertsVideoAndSound)
{
  const SQuickTimeCase& c = GetParam();
  std::string input = Path(c.name);
  ASSERT_TRUE(MakeMovie(input, c.movie));
  CVideoConverterAdministrator administrator;
  administrator.SetInputFile(input.c_str());
  // The input type is set explicitly, so the .mp4 and the .mov files take the same route.
  administrator.SetInputSplitterType(kSplitterQuickTime);
  administrator.SetInputDuration(2);
  std::string output = Path("Converted.avi");
  SetVideoOutput(administrator, output, kSplitterAvi);
  ASSERT_TRUE(Convert(administrator));
  std::map<std::string, std::string> facts = ProbeMedia(output);
  EXPECT_EQ("msvideo1", facts["video.codec_name"]);
  EXPECT_FALSE(facts["audio.codec_name"].empty());
  // Picture and sound are measured separately, so one stream ending early is not hidden by the
  // other.
  EXPECT_NEAR(2.0, std::atof(facts["video.duration"].c_str()), 0.3);
  EXPECT_NEAR(2.0, DecodedAudioSeconds(output), 0.15);
  // The pictures are the movie's, not blank frames of the right count.
  std::vector<unsigned char> written = DecodeFrame(output, 1, 160, 120);
  // Without a decoded frame there is nothing to compare, so the test ends here.
  ASSERT_FALSE(written.empty());
  // The same frame is decoded from input and output at the same size. Video 1 loses detail, so a
  // mean difference below 12 is accepted in place of equality.
  EXPECT_LT(MeanDifference(DecodeFrame(input, 1, 160, 120), written), 12);
}

// The movies differ in codecs as well as in container: MPEG-4 and H.264 with AAC sound, and Motion
// JPEG with PCM.
INSTANTIATE_TEST_SUITE_P(Movies, QuickTimeInputTest,
                         ::testing::Values(SQuickTimeCase{"mpeg4.mp4", {160, 120, 2, "mpeg4", "aac"}},
                                           SQuickTimeCase{"h264.mov", {160, 120, 2, "libx264", "aac"}},
                                           SQuickTimeCase{"mjpeg.mov", {160, 120, 2, "mjpeg", "pcm_s16le"}}));

} // namespace
