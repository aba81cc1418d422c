/*
 * Checks what UDirectShowBridge::Apply hands over between a show's records and the administrators
 * that export or play it. The BridgeTest and duration cases call Apply and read the getters,
 * without starting COM or creating media files. The BridgeEngineTest cases start COM, register the
 * filter module and use real media: one reads a played tone back into a CAudioReader, the other
 * exports a show to an AVI file and probes the result.
 */
#include "UDirectShowBridge.h"

#include "AdministratorRun.h"
#include "FilterModule.h"
#include "MediaProbe.h"
#include "SoundFixtures.h"
#include "TemporaryRegistry.h"
#include "objbase.h"

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A show of slides with their own durations and a sound track of a length, as the
// preview's validation leaves it.
void FillShow(CSlideShow& show, const std::vector<double>& slideSeconds, double soundSeconds,
              const std::string& picture = "slide.jpg")
{
  for (double seconds : slideSeconds) {
    auto* slide = new CSlideInfo;
    slide->GetImageFile().SetFilePath(picture.c_str());
    show.AddSlide(slide);
    slide->SetDuration(seconds);
  }
  show.GetVideoInput().SetDuration(soundSeconds);
}

struct SDurationCase {
  const char* name;
  std::vector<double> slides;
  double sound;
  double expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const SDurationCase& test, std::ostream* out) { *out << test.name; }

class InputDurationTest : public ::testing::TestWithParam<SDurationCase> {};

TEST_P(InputDurationTest, IsTheLongerOfTheSlidesAndTheSoundTrack)
{
  CSlideShow show;
  FillShow(show, GetParam().slides, GetParam().sound);
  CSlideShowVideoWriterAdministrator writer;
  UDirectShowBridge::Apply(show, writer);
  EXPECT_DOUBLE_EQ(GetParam().expected, writer.GetInputDuration());
}

// Parentheses pick the count-and-value constructor: ten slides of 3 seconds. Braces would make two
// slides, of 10 and 3 seconds.
const std::vector<double> kTenOfThree(10, 3.0);

// The larger of the slides' sum and the sound is expected: 10 x 3 = 30 beats 20 but loses to 45,
// and 2 + 3 + 7 = 12 beats no sound. The case names become test name suffixes, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Export, InputDurationTest,
                         ::testing::Values(SDurationCase{"NoSlidesThirtySecondsOfSound", {}, 30, 30},
                                           SDurationCase{"ShorterSound", kTenOfThree, 20, 30},
                                           SDurationCase{"LongerSound", kTenOfThree, 45, 45},
                                           SDurationCase{"NoSound", kTenOfThree, 0, 30},
                                           SDurationCase{"SlidesOfTheirOwnLengths", {2, 3, 7}, 0, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BridgeTest, SlidesAreWrittenAtTheOutputSizeInAviAndAt640By480Otherwise)
{
  // Both containers get the same 320 x 240 output, so the 640 x 480 expected for Windows Media
  // cannot come from the show's own size.
  const struct {
    ESplitterType container;
    unsigned short width, height;
  } cases[] = {{kSplitterAvi, 320, 240}, {kSplitterWindowsMedia, 640, 480}};
  for (const auto& c : cases) {
    CSlideShow show;
    show.GetVideoType().SetSplitterType(c.container);
    show.GetVideoType().GetVideoOutput().SetWidth(320);
    show.GetVideoType().GetVideoOutput().SetHeight(240);
    CSlideShowVideoWriterAdministrator writer;
    UDirectShowBridge::Apply(show, writer);
    EXPECT_EQ(c.width, writer.GetSlideWidth()) << c.container;
    EXPECT_EQ(c.height, writer.GetSlideHeight()) << c.container;
    // The playback of the same show always takes the output size.
    CSlideShowPlaybackAdministrator player;
    UDirectShowBridge::Apply(show, player);
    EXPECT_EQ(320, player.GetSlideWidth());
    EXPECT_EQ(240, player.GetSlideHeight());
  }
}

TEST(BridgeTest, ASecondExportHandsOverTheShowsSlidesOnly)
{
  CSlideShow show;
  FillShow(show, {2, 4}, 0, "first.jpg");
  CSlideShowVideoWriterAdministrator writer;
  UDirectShowBridge::Apply(show, writer);
  // If Apply appended to the writer's list without clearing it, this second call would leave four
  // slides instead of two.
  UDirectShowBridge::Apply(show, writer);
  ASSERT_EQ(2, writer.GetSlideCount());
  EXPECT_STREQ("first.jpg", writer.GetSlide(0)->path);
  EXPECT_EQ(2.0, writer.GetSlide(0)->seconds);
  EXPECT_EQ(4.0, writer.GetSlide(1)->seconds);
}

TEST(BridgeTest, TheExportCarriesTheOutputTheSoundTrackAndTheAudioSettings)
{
  CSlideShow show;
  show.GetOutputFile().SetFilePath("/shows/Out.avi");
  // The sound track's own format (MP3) differs from the format to write (AVI with PCM), so a
  // mix-up of source and output settings shows in the checks.
  show.GetInputFile().SetFilePath("/sound/Track.mp3");
  show.GetVideoInput().SetSplitterType(kSplitterMp3);
  show.GetVideoInput().GetAudioInfo().SetAudioType(kAudioMp3);
  CVideoType& type = show.GetVideoType();
  type.SetSplitterType(kSplitterAvi);
  type.GetVideoCodec().SetVideoType(kVideoMsVideo1);
  type.GetWmCodec().SetProfile("Profile");
  CAudioCodec& audio = type.GetAudioCodec();
  audio.SetAudioType(kAudioPcm);
  audio.SetSampleRate(11025);
  audio.SetChannelCount(1);
  audio.SetBitsPerSample(8);
  // Agrees with the format set above: 11025 samples x 1 channel x 8 bits = 88200 bits per second.
  audio.SetBitrate(88200);

  CSlideShowVideoWriterAdministrator writer;
  UDirectShowBridge::Apply(show, writer);
  EXPECT_STREQ("/shows/Out.avi", writer.GetFilePath());
  EXPECT_STREQ("/sound/Track.mp3", writer.GetAudioFile());
  EXPECT_EQ(kSplitterMp3, writer.GetAudioFileSplitterType());
  EXPECT_EQ(kAudioMp3, writer.GetAudioFileAudioType());
  EXPECT_EQ(kSplitterAvi, writer.GetSplitterType());
  EXPECT_EQ(kVideoMsVideo1, writer.GetVideoType());
  EXPECT_EQ(kAudioPcm, writer.GetAudioType());
  EXPECT_EQ(11025u, writer.GetSampleRate());
  EXPECT_EQ(1, writer.GetChannelCount());
  EXPECT_EQ(8, writer.GetBitsPerSample());
  EXPECT_EQ(88200u, writer.GetAudioBitrate());
}

// Starts COM before registering the filter module. As a member, mStore is built before SetUp and
// destroyed after TearDown, so its folder is there for the whole test. A failed ASSERT in SetUp
// skips the test body, but TearDown still runs.
class BridgeEngineTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    ASSERT_TRUE(RegisterFilterModule());
  }
  void TearDown() override
  {
    // Asked for explicitly because CoUninitialize frees idle modules just when the last
    // initialised thread leaves.
    CoFreeUnusedLibraries();
    CoUninitialize();
  }
  std::string Path(const char* name) const { return mStore.Folder() + "/" + name; }

  TemporaryRegistry mStore;
};

TEST_F(BridgeEngineTest, APlaybackOfASoundTrackFillsTheRecords)
{
  std::string tone = Path("tone.wav");
  WriteTone(tone, 2.0);
  CFilePlaybackAdministrator player;
  player.SetFilePath(tone.c_str());
  player.SetWantAudio(true);
  ASSERT_TRUE(player.Create());
  CAudioReader reader;
  // Apply reads the player before its release, and the checks come after it, so the reader must
  // hold values that outlive the playback.
  UDirectShowBridge::Apply(player, reader);
  player.Release();

  EXPECT_EQ(tone, std::string(reader.GetInputFile().GetFilePath()));
  const CVideoInput& input = reader.GetVideoInput();
  EXPECT_EQ(kSplitterWav, input.GetSplitterType());
  EXPECT_NEAR(2.0, input.GetDuration(), 0.05);
  EXPECT_EQ(44100u, input.GetAudioInfo().GetSampleRate());
  EXPECT_EQ(2, input.GetAudioInfo().GetChannelCount());
  EXPECT_EQ(16, input.GetAudioInfo().GetBitsPerSample());
  EXPECT_EQ(kVideoNone, input.GetVideoInfo().GetVideoType());
}

TEST_F(BridgeEngineTest, TheShowsAudioSettingsAreWhatTheAviExportWrites)
{
  std::string picture = Path("slide.jpg");
  QImage image(160, 120, QImage::Format_RGB32);
  image.fill(QColor(200, 40, 40));
  ASSERT_TRUE(image.save(QString::fromStdString(picture)));
  std::string tone = Path("tone.wav");
  WriteTone(tone, 2.0);

  CSlideShow show;
  FillShow(show, {2.0}, 2.0, picture);
  show.GetInputFile().SetFilePath(tone.c_str());
  show.GetVideoInput().SetSplitterType(kSplitterWav);
  show.GetOutputFile().SetFilePath(Path("show.avi").c_str());
  CVideoType& type = show.GetVideoType();
  type.SetSplitterType(kSplitterAvi);
  type.GetVideoCodec().SetVideoType(kVideoMsVideo1);
  type.GetVideoOutput().SetWidth(320);
  type.GetVideoOutput().SetHeight(240);
  type.GetVideoOutput().SetFrameRate(15);
  CAudioCodec& audio = type.GetAudioCodec();
  audio.SetAudioType(kAudioPcm);
  audio.SetSampleRate(11025);
  audio.SetChannelCount(1);
  audio.SetBitsPerSample(8);

  CSlideShowVideoWriterAdministrator writer;
  CAdministratorRun run(&writer);
  UDirectShowBridge::Apply(show, writer);
  ASSERT_TRUE(writer.Create());
  run.mOnEnd = [&] {
    writer.Stop();
    writer.Release();
  };
  ASSERT_TRUE(run.PlayToEnd(60));

  std::map<std::string, std::string> facts = ProbeMedia(Path("show.avi"));
  // The tone is 44100 Hz, stereo and 16-bit, so these values show that the export converted it to
  // the show's settings. A fact that was not probed reads as an empty string from the map and
  // fails its comparison.
  EXPECT_EQ("pcm_u8", facts["audio.codec_name"]);
  EXPECT_EQ("11025", facts["audio.sample_rate"]);
  EXPECT_EQ("1", facts["audio.channels"]);
  EXPECT_EQ("320", facts["video.width"]);
}

} // namespace
