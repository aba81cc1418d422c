/*
 * Runs whole slide show exports through CSlideShowVideoWriterAdministrator and judges the written
 * file by its probed facts, decoded frames and decoded sound length. The fixture paints
 * flat-coloured pictures into a temporary folder, SetShow and SetSoundTrack fill in the settings,
 * Create builds the graph, and Export plays it to the end while sampling the progress. All
 * settings have to be in place before Create. Create also moves the slides out of the
 * administrator, so a test that wants a second full show calls SetShow again.
 */
#include "AdministratorRun.h"
#include "FilterModule.h"
#include "CSlideShowVideoWriterAdministrator.h"
#include "CWindowsMediaSystem.h"
#include "MediaProbe.h"
#include "SoundFixtures.h"
#include "TemporaryRegistry.h"
#include "objbase.h"

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The size gives the aspect ratio handed over with the slide. The fill is one flat colour, so a
// single sampled pixel tells which slide a decoded frame shows and whether the point lies in a
// bar.
struct SPicture {
  const char* name;
  int width;
  int height;
  QColor colour;
};

// 4:3, 16:9, portrait, 4:3, 4:3; shown 3 s each.
const SPicture kPictures[] = {{"red.jpg", 320, 240, QColor(200, 30, 30)},
                              {"wide.jpg", 320, 180, QColor(30, 200, 30)},
                              {"tall.jpg", 180, 240, QColor(30, 30, 200)},
                              {"grey.bmp", 160, 120, QColor(160, 160, 160)},
                              {"yellow.jpg", 320, 240, QColor(220, 220, 40)}};
// Slide i covers the seconds from 3i to 3i + 3, so the frames taken at 1.5, 4.5 and 7.5 s lie in
// the middle of the red, wide and tall pictures, far from any change of slide.
const double kSlideSeconds = 3.0;
// Has to stay the number of pictures times kSlideSeconds, 5 * 3 = 15. At 29.97 frames per second
// that is 449.55 frames, which is why the tests expect 450 give or take one.
const double kShowSeconds = 15.0;

class SlideShowExportTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // S_OK, and not S_FALSE, means COM was not yet initialised on this thread, so an earlier test
    // that left its initialisation open fails here.
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    ASSERT_TRUE(RegisterFilterModule());
    mFolder = mStore.Folder() + "/show";
    std::filesystem::create_directories(mFolder);
    for (const SPicture& picture : kPictures) {
      QImage image(picture.width, picture.height, QImage::Format_RGB32);
      image.fill(picture.colour);
      ASSERT_TRUE(image.save(QString::fromStdString(Path(picture.name))));
    }
  }
  void TearDown() override
  {
    // The administrator lets go of its graph before the filter module may be unloaded and COM is
    // closed; in another order it would release objects whose code is gone. After Export this is a
    // second Release.
    mAdministrator.Release();
    CoFreeUnusedLibraries();
    CoUninitialize();
  }
  std::string Path(const char* name) const { return mFolder + "/" + name; }
  std::string Tone(const char* name, double seconds)
  {
    WriteTone(Path(name), seconds);
    return Path(name);
  }
  std::string Mp3(const char* name, double seconds)
  {
    // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand in a
    // function that returns a string.
    EXPECT_TRUE(WriteEncodedTone(Path(name), seconds, "libmp3lame"));
    return Path(name);
  }
  // The show as the export bridge hands it over: slides at the output size, 4:3 output.
  void SetShow(ESplitterType container, const char* output, double inputSeconds)
  {
    mAdministrator.SetSlideWidth(640);
    mAdministrator.SetSlideHeight(480);
    // The cast comes before the division: the tall picture gives 180.0 / 240 = 0.75, where whole
    // numbers would give 0.
    for (const SPicture& picture : kPictures)
      mAdministrator.AddSlide(Path(picture.name).c_str(), double(picture.width) / picture.height, kSlideSeconds);
    mAdministrator.SetInputDuration(inputSeconds);
    mAdministrator.SetFilePath(Path(output).c_str());
    mAdministrator.SetSplitterType(container);
    // The video type and the profile are both set whatever the container is. The tests expect
    // msvideo1 in the AVI file and wmv2 in the Windows Media file.
    mAdministrator.SetVideoType(kVideoMsVideo1);
    mAdministrator.SetWidth(640);
    mAdministrator.SetHeight(480);
    mAdministrator.SetFrameRate(29.97);
    mAdministrator.SetOutputAspectRatio(4.0 / 3.0);
    mAdministrator.SetScaling(kLetterbox);
    mAdministrator.SetProfile("Windows Media Video 8 for Local Area Network (768 Kbps)");
  }
  void SetSoundTrack(const std::string& path, ESplitterType container, EAudioType type)
  {
    mAdministrator.SetAudioFile(path.c_str());
    mAdministrator.SetAudioFileSplitterType(container);
    mAdministrator.SetAudioFileAudioType(type);
  }
  // Plays to the end as the main panel does, polling the progress as its dialog does; the
  // administrator is stopped and released at the end.
  bool Export()
  {
    // The progress has to be read before Stop and Release, as the graph it belongs to is gone
    // afterwards.
    mRun.mOnEnd = [&] {
      mFinalProgress = mAdministrator.GetProgress();
      mAdministrator.Stop();
      mAdministrator.Release();
    };
    return mRun.PlayToEnd(120, [&] { mProgress.push_back(mAdministrator.GetProgress()); });
  }
  static double Seconds(const std::string& text) { return std::atof(text.c_str()); }

  TemporaryRegistry mStore;
  std::string mFolder;
  CSlideShowVideoWriterAdministrator mAdministrator;
  // Takes the address of mAdministrator and so is declared after it; members are destroyed in
  // reverse order, so the pointer does not outlive its target.
  CAdministratorRun mRun{&mAdministrator};
  std::vector<double> mProgress;
  // Lies outside the range from 0 to 1, so a run whose end hook was not called fails the checks
  // against 1.0.
  double mFinalProgress = -1;
};

// The colour at a point of the decoded picture, as red, green and blue.
QColor ColourAt(const std::vector<unsigned char>& rgb, int width, int x, int y)
{
  // Three bytes per pixel, rows without padding: the point (320, 20) in a 640 wide picture starts
  // at byte (20 * 640 + 320) * 3 = 39360. Nothing is checked against the buffer here, so callers
  // assert its size first.
  const unsigned char* pixel = &rgb[(size_t(y) * width + x) * 3];
  return QColor(pixel[0], pixel[1], pixel[2]);
}

// Each channel may be off by up to 39, which leaves room for lossy pictures and video. The
// compared colours stay distinct: red and green differ by 170 in two channels, and black differs
// from each slide colour by at least 160 in one.
bool Near(QColor a, QColor b)
{
  return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 && std::abs(a.blue() - b.blue()) < 40;
}

TEST_F(SlideShowExportTest, AviWithSoundTrackIsLetterboxedAndReportsItsProgress)
{
  SetShow(kSplitterAvi, "out/Show.avi", kShowSeconds);
  SetSoundTrack(Tone("tone.wav", kShowSeconds), kSplitterWav, kAudioNotSet);
  ASSERT_TRUE(mAdministrator.Create());
  EXPECT_STREQ("Writing Slides...", mAdministrator.GetText());
  EXPECT_EQ(0.0, mAdministrator.GetProgress());
  ASSERT_TRUE(Export());
  // With no samples the loop below would pass without comparing anything.
  ASSERT_FALSE(mProgress.empty());
  for (size_t i = 1; i < mProgress.size(); ++i)
    EXPECT_LE(mProgress[i - 1], mProgress[i]);
  EXPECT_NEAR(1.0, mFinalProgress, 0.01);
  EXPECT_EQ(CDirectShowAdministrator::kEndOfStream, mRun.mMessages.back().message);
  // The end hook in Export has already released the administrator.
  EXPECT_EQ(nullptr, mAdministrator.GetGraph());

  // The folder was made and the name kept its case.
  std::string path = Path("out/Show.avi");
  auto facts = ProbeMedia(path);
  EXPECT_EQ("msvideo1", facts["video.codec_name"]);
  EXPECT_EQ("640", facts["video.width"]);
  EXPECT_EQ("480", facts["video.height"]);
  EXPECT_NEAR(450, std::atoi(facts["video.nb_frames"].c_str()), 1);
  EXPECT_NEAR(kShowSeconds, Seconds(facts["format.duration"]), 0.05);
  EXPECT_EQ("pcm_s16le", facts["audio.codec_name"]);
  EXPECT_NEAR(kShowSeconds, DecodedAudioSeconds(path), 0.05);

  // Bars above and below the wide picture, beside the tall one; the 4:3 ones fill the frame.
  std::vector<unsigned char> wide = DecodeFrame(path, 4.5, 640, 480);
  // An empty or short frame has to stop the test here, before ColourAt indexes into it.
  ASSERT_EQ(640u * 480 * 3, wide.size());
  // The 320x180 picture scales to 640x360, leaving bars of (480 - 360) / 2 = 60 rows, so row 20 is
  // in the upper bar and row 240 in the picture.
  EXPECT_TRUE(Near(Qt::black, ColourAt(wide, 640, 320, 20)));
  EXPECT_TRUE(Near(kPictures[1].colour, ColourAt(wide, 640, 320, 240)));
  std::vector<unsigned char> tall = DecodeFrame(path, 7.5, 640, 480);
  ASSERT_EQ(640u * 480 * 3, tall.size());
  // The 180x240 picture scales to 360x480, leaving (640 - 360) / 2 = 140 columns on each side, so
  // column 20 is in the left bar.
  EXPECT_TRUE(Near(Qt::black, ColourAt(tall, 640, 20, 240)));
  EXPECT_TRUE(Near(kPictures[2].colour, ColourAt(tall, 640, 320, 240)));
  std::vector<unsigned char> first = DecodeFrame(path, 1.5, 640, 480);
  ASSERT_EQ(640u * 480 * 3, first.size());
  // A point this close to the corner has the slide's colour only if there are no bars at all.
  EXPECT_TRUE(Near(kPictures[0].colour, ColourAt(first, 640, 10, 10)));
}

TEST_F(SlideShowExportTest, WindowsMediaWithSoundTrackPlaysForTheWholeShow)
{
  // The writer takes its profile from the program's catalogue.
  CWindowsMediaSystem catalogue;
  SetShow(kSplitterWindowsMedia, "Show.wmv", kShowSeconds);
  SetSoundTrack(Tone("tone.wav", kShowSeconds), kSplitterWav, kAudioNotSet);
  ASSERT_TRUE(mAdministrator.Create());
  ASSERT_TRUE(Export());
  EXPECT_EQ(CDirectShowAdministrator::kEndOfStream, mRun.mMessages.back().message);
  EXPECT_NEAR(1.0, mFinalProgress, 0.02);
  std::string path = Path("Show.wmv");
  auto facts = ProbeMedia(path);
  // SetShow also asked for kVideoMsVideo1, but in this container the codec follows the profile,
  // which names Windows Media Video 8.
  EXPECT_EQ("wmv2", facts["video.codec_name"]);
  EXPECT_EQ("wmav2", facts["audio.codec_name"]);
  EXPECT_NEAR(kShowSeconds, Seconds(facts["format.duration"]), 0.1);
  EXPECT_NEAR(kShowSeconds, DecodedAudioSeconds(path), 0.1);
  std::vector<unsigned char> wide = DecodeFrame(path, 4.5, 640, 480);
  ASSERT_EQ(640u * 480 * 3, wide.size());
  EXPECT_TRUE(Near(Qt::black, ColourAt(wide, 640, 320, 20)));
  EXPECT_TRUE(Near(kPictures[1].colour, ColourAt(wide, 640, 320, 240)));
}

// Variants of the show: the sound track, a missing picture, and what the written file holds.
struct SExportCase {
  const char* name;
  const char* soundTrack; // "", "wav" or "mp3"
  double soundSeconds;
  bool missingPicture;
  bool ends;              // 1002, else 1004: the stream stopped on an error
  // Read only when the case ends normally; with ends false the test returns before it gets to the
  // two sound fields.
  bool hasAudio;
  // Seconds of sound the written file holds.
  double audioSeconds;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SExportCase; otherwise a failure prints the raw bytes of the case.
void PrintTo(const SExportCase& test, std::ostream* out)
{
  *out << test.name;
}

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SlideShowExportCaseTest : public SlideShowExportTest, public ::testing::WithParamInterface<SExportCase> {};

TEST_P(SlideShowExportCaseTest, WritesWhatTheShowHolds)
{
  const SExportCase& c = GetParam();
  // The bridge's input duration: the longer of the slides and the sound track.
  SetShow(kSplitterAvi, "show.avi", std::max(kShowSeconds, c.soundSeconds));
  // Comes as a sixth slide behind the five good ones. Create still succeeds, and the failure only
  // shows while the show plays.
  if (c.missingPicture)
    mAdministrator.AddSlide(Path("missing.jpg").c_str(), 4.0 / 3.0, kSlideSeconds);
  // Made into a std::string so that the text and not the pointer is compared. With an empty name
  // no sound track is set.
  if (std::string(c.soundTrack) == "wav")
    SetSoundTrack(Tone("tone.wav", c.soundSeconds), kSplitterWav, kAudioNotSet);
  else if (std::string(c.soundTrack) == "mp3")
    SetSoundTrack(Mp3("tone.mp3", c.soundSeconds), kSplitterMpeg1, kAudioNotSet);
  ASSERT_TRUE(mAdministrator.Create());
  // Export is true for both kinds of ending, so the last message tells them apart.
  ASSERT_TRUE(Export());
  EXPECT_EQ(c.ends ? CDirectShowAdministrator::kEndOfStream : CDirectShowAdministrator::kStreamAborted,
            mRun.mMessages.back().message);
  if (!c.ends) {
    // What the run wrote up to the error is no whole file.
    EXPECT_FALSE(std::filesystem::exists(Path("show.avi")));
    return;
  }
  auto facts = ProbeMedia(Path("show.avi"));
  EXPECT_EQ("msvideo1", facts["video.codec_name"]);
  // The picture stays at 15 s, or 450 frames, even where the sound runs for 20 s.
  EXPECT_NEAR(450, std::atoi(facts["video.nb_frames"].c_str()), 1);
  // count looks the key up without adding it, as operator[] would.
  EXPECT_EQ(c.hasAudio, facts.count("audio.codec_name") == 1);
  EXPECT_NEAR(c.audioSeconds, c.hasAudio ? DecodedAudioSeconds(Path("show.avi")) : 0.0, 0.1);
  EXPECT_NEAR(1.0, mFinalProgress, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Shows, SlideShowExportCaseTest,
    ::testing::Values(SExportCase{"silent", "", 0, false, true, false, 0},
                      SExportCase{"mp3LongerThanTheSlides", "mp3", 20, false, true, true, 20},
                      SExportCase{"missingPicture", "wav", kShowSeconds, true, false, true, 0}));

TEST_F(SlideShowExportTest, SecondExportAfterACancelledOneIsWhole)
{
  SetShow(kSplitterAvi, "first.avi", kShowSeconds);
  SetSoundTrack(Tone("tone.wav", kShowSeconds), kSplitterWav, kAudioNotSet);
  ASSERT_TRUE(mAdministrator.Create());
  ASSERT_TRUE(mRun.RouteEvents());
  ASSERT_TRUE(mAdministrator.Play());
  // Cancelled as the progress dialog does: stopped and released while it runs.
  mAdministrator.Stop();
  mAdministrator.Release();
  // Create took the slides for the cancelled show, so they are added anew. The sound track is not
  // set again, yet the second file is expected to hold it: that setting outlives Release.
  SetShow(kSplitterAvi, "second.avi", kShowSeconds);
  ASSERT_TRUE(mAdministrator.Create());
  ASSERT_TRUE(Export());
  EXPECT_EQ(CDirectShowAdministrator::kEndOfStream, mRun.mMessages.back().message);
  auto facts = ProbeMedia(Path("second.avi"));
  EXPECT_NEAR(450, std::atoi(facts["video.nb_frames"].c_str()), 1);
  EXPECT_NEAR(kShowSeconds, Seconds(facts["format.duration"]), 0.05);
  EXPECT_EQ("pcm_s16le", facts["audio.codec_name"]);
}

// Settings that make Create fail, with nothing left behind.
TEST_F(SlideShowExportTest, CreateFailsForAnUnknownContainerAndAnUnplayableSoundTrack)
{
  SetShow(kSplitterMpeg1, "show.mpg", kShowSeconds);
  EXPECT_FALSE(mAdministrator.Create());
  EXPECT_EQ(nullptr, mAdministrator.GetGraph());
  // The slides moved into the group that was released.
  EXPECT_EQ(0, mAdministrator.GetSlideCount());

  SetShow(kSplitterAvi, "show.avi", kShowSeconds);
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // Create opens the file.
  std::ofstream(Path("noise.wav")) << "not a sound file";
  SetSoundTrack(Path("noise.wav"), kSplitterWav, kAudioNotSet);
  EXPECT_FALSE(mAdministrator.Create());
  EXPECT_EQ(nullptr, mAdministrator.GetGraph());
}

TEST_F(SlideShowExportTest, ASecondCreateWithoutNewSlidesBuildsAnEmptyShow)
{
  SetShow(kSplitterAvi, "show.avi", kShowSeconds);
  ASSERT_TRUE(mAdministrator.Create());
  EXPECT_EQ(0, mAdministrator.GetSlideCount());
  // Called with the first graph still in place and no slides left to hand over. The empty show
  // still has to build and to reach the end of the stream.
  ASSERT_TRUE(mAdministrator.Create());
  ASSERT_TRUE(Export());
  EXPECT_EQ(CDirectShowAdministrator::kEndOfStream, mRun.mMessages.back().message);
}

TEST(SlideShowVideoWriterAdministratorTest, SettersAndProgressWithoutAGraph)
{
  CSlideShowVideoWriterAdministrator administrator;
  administrator.SetWidth(321);
  administrator.SetHeight(241);
  // The odd width 321 comes back as 322, while the odd height 241 is kept as it is.
  EXPECT_EQ(322, administrator.GetWidth());
  EXPECT_EQ(241, administrator.GetHeight());
  administrator.SetFilePath("/tmp/Mixed/Case.AVI");
  EXPECT_STREQ("/tmp/Mixed/Case.AVI", administrator.GetFilePath());
  // A division by zero giving NaN would fail here, as NaN is not equal to 0.0.
  EXPECT_EQ(0.0, administrator.GetProgress());
  administrator.SetInputDuration(10);
  EXPECT_EQ(0.0, administrator.GetProgress());
}

} // namespace
