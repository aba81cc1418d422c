/*
 * Runs groups of input filters against a real filter graph: groups that read a media file, a slide
 * show, the screen or capture devices. The fixture starts COM, registers the filter module and
 * creates an empty graph before each test. A test then makes a group, either through UFiltersUtils
 * or directly with Create, and looks at the pins and formats it offers. Most end by counting the
 * filters in the graph, because a group that was released or that failed must take its filters out
 * again.
 */
#include "CCaptureInputFilters.h"
#include "CDirectShowGraph.h"
#include "CFileInputFilters.h"
#include "CSlideShowInputFilters.h"
#include "FilterModule.h"
#include "GraphContents.h"
#include "SoundFixtures.h"
#include "TemporaryRegistry.h"
#include "IScreenCaptureConfig.h"
#include "UFiltersUtils.h"
#include "objbase.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <typeinfo>

namespace {

class InputFiltersTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // A fatal assertion here makes the test body be skipped, but TearDown still runs.
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    ASSERT_TRUE(RegisterFilterModule());
    ASSERT_TRUE(mGraph.Create());
  }
  void TearDown() override
  {
    // The graph lets go of its filters first, since COM objects must be gone before their
    // libraries are unloaded and COM is closed.
    mGraph.Release();
    CoFreeUnusedLibraries();
    CoUninitialize();
  }
  std::string Path(const char* name) const { return mStore.Folder() + "/" + name; }

  // Declared before the graph and so destroyed after it: the folder with the test's sounds
  // outlives the graph that reads them.
  TemporaryRegistry mStore;
  CDirectShowGraph mGraph;
};

TEST(FiltersUtilsTest, EachReadableContainerHasItsGroup)
{
  struct SCase {
    ESplitterType type;
    const char* group;
  };
  // A null group means that no group is made for the type. The last case is a number cast to the
  // enumeration, which must also give null.
  const SCase cases[] = {{kSplitterNone, nullptr},
                         {kSplitterAvi, typeid(CAviFileInputFilters).name()},
                         {kSplitterMpeg1, typeid(CMpeg1FileInputFilters).name()},
                         {kSplitterMpeg2, typeid(CMpeg2FileInputFilters).name()},
                         {kSplitterWindowsMedia, typeid(CWmvFileInputFilters).name()},
                         {kSplitterWav, typeid(CWavFileInputFilters).name()},
                         {kSplitterQuickTime, typeid(CQuickTimeFileInputFilters).name()},
                         {kSplitterRealVideo, nullptr},
                         {ESplitterType(12), nullptr}};
  for (const SCase& c : cases) {
    // The group is only constructed and never created, so it needs no graph here.
    CFileInputFilters* group = UFiltersUtils::CreateFileInputFilters(nullptr, c.type);
    // Dereferencing inside typeid gives the class of the object, not of the pointer. Null on
    // either side becomes an empty text, so a missing group matches only a case that expects none.
    EXPECT_STREQ(c.group ? c.group : "", group ? typeid(*group).name() : "") << c.type;
    delete group;
  }
  EXPECT_FALSE(UFiltersUtils::TestRun(nullptr, "x.wav", kVideoNone, kAudioNone));
}

// A sound track by container: the group offers decoded sound and no video, and reads the
// stream's format.
struct SSoundCase {
  const char* name;
  const char* file;
  const char* codec; // NULL: the tone as WAV
  ESplitterType container;
};

void PrintTo(const SSoundCase& test, std::ostream* out)
{
  *out << test.name;
}

// Joins the graph fixture with a parameter, so that every container gets a fresh graph and folder.
class SoundTrackGroupTest : public InputFiltersTest, public ::testing::WithParamInterface<SSoundCase> {};

TEST_P(SoundTrackGroupTest, OffersDecodedSoundOnly)
{
  const SSoundCase& c = GetParam();
  std::string path = Path(c.file);
  if (c.codec)
    ASSERT_TRUE(WriteEncodedTone(path, 2.0, c.codec));
  else
    WriteTone(path, 2.0);
  // Sound is asked for without naming its compression, and video is ruled out.
  CFileInputFilters* group = UFiltersUtils::TestFileInputFilters(&mGraph, path.c_str(), c.container, kVideoNone,
                                                                 kAudioNotSet);
  ASSERT_NE(nullptr, group);
  EXPECT_NE(nullptr, group->GetAudioPin());
  EXPECT_EQ(nullptr, group->GetVideoPin());
  // These describe the sound after decoding, so the three containers must agree although two of
  // them hold compressed sound.
  EXPECT_EQ(44100u, group->GetSampleRate());
  EXPECT_EQ(2, group->GetChannelCount());
  EXPECT_EQ(16, group->GetBitsPerSample());
  // Release takes the filters out of the graph; the object itself belongs to the caller and is
  // deleted separately.
  group->Release();
  delete group;
  EXPECT_EQ(0u, FiltersIn(&mGraph).size());
}

INSTANTIATE_TEST_SUITE_P(Containers, SoundTrackGroupTest,
                         ::testing::Values(SSoundCase{"wav", "tone.wav", nullptr, kSplitterWav},
                                           SSoundCase{"mp3", "tone.mp3", "libmp3lame", kSplitterMpeg1},
                                           SSoundCase{"wma", "tone.wma", "wmav2", kSplitterWindowsMedia}));

TEST_F(InputFiltersTest, AGroupThatCannotPlayTheFileLeavesNothingBehind)
{
  WriteTone(Path("tone.wav"), 1.0);
  // Asked for neither stream: nothing connects, and the group is deleted.
  EXPECT_EQ(nullptr,
            UFiltersUtils::TestFileInputFilters(&mGraph, Path("tone.wav").c_str(), kSplitterWav, kVideoNone, kAudioNone));
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // group opens it. This file exists but cannot be parsed, whereas none.wav below does not exist
  // at all.
  std::ofstream(Path("noise.wav")) << "not a sound file";
  EXPECT_EQ(nullptr, UFiltersUtils::TestFileInputFilters(&mGraph, Path("noise.wav").c_str(), kSplitterWav, kVideoNone,
                                                         kAudioNotSet));
  EXPECT_EQ(nullptr, UFiltersUtils::TestFileInputFilters(&mGraph, Path("none.wav").c_str(), kSplitterWav, kVideoNone,
                                                         kAudioNotSet));
  EXPECT_EQ(0u, FiltersIn(&mGraph).size());
}

TEST_F(InputFiltersTest, AnUncompressedAviNeedsNoVideoDecoder)
{
  std::string path = Path("raw.avi");
  // Raw 24-bit pictures of 64 by 48 at 10 a second, without sound. The expectations below repeat
  // these numbers.
  ASSERT_EQ(0, std::system(("ffmpeg -v error -y -f lavfi -i testsrc=size=64x48:rate=10:duration=1 -c:v rawvideo "
                            "-pix_fmt bgr24 '" + path + "'").c_str()));
  CFileInputFilters* group =
      UFiltersUtils::TestFileInputFilters(&mGraph, path.c_str(), kSplitterAvi, kVideoNotSet, kAudioNotSet);
  ASSERT_NE(nullptr, group);
  EXPECT_NE(nullptr, group->GetVideoPin());
  EXPECT_EQ(nullptr, group->GetAudioPin());
  // The type remains the one that was asked with, as no decoder had to be chosen.
  EXPECT_EQ(kVideoNotSet, group->GetVideoType());
  EXPECT_EQ(64, group->GetWidth());
  EXPECT_EQ(48, group->GetHeight());
  EXPECT_DOUBLE_EQ(10.0, group->GetFrameRate());
  // The source and the splitter, and no decoder.
  EXPECT_EQ(2u, FiltersIn(&mGraph).size());
  group->Release();
  delete group;
}

TEST_F(InputFiltersTest, TheSlideShowGroupTakesItsSoundTrackFromAFileGroup)
{
  // With no sound file set, the group still creates its video side and simply has no sound track.
  CSlideShowInputFilters silent(&mGraph);
  ASSERT_TRUE(silent.Create());
  EXPECT_EQ(nullptr, silent.GetSoundTrack());
  EXPECT_EQ(nullptr, silent.GetAudioPin());
  EXPECT_NE(nullptr, silent.GetVideoPin());
  // Both groups use the same graph, so the first one leaves before the second is created.
  silent.Release();

  WriteTone(Path("tone.wav"), 1.0);
  CSlideShowInputFilters withSound(&mGraph);
  withSound.SetAudioFile(Path("tone.wav").c_str());
  withSound.SetAudioFileSplitterType(kSplitterWav);
  withSound.SetAudioFileAudioType(kAudioNotSet);
  ASSERT_TRUE(withSound.Create());
  ASSERT_NE(nullptr, withSound.GetSoundTrack());
  // The group hands out the very pin of its inner file group, not one of its own.
  EXPECT_EQ(withSound.GetSoundTrack()->GetAudioPin(), withSound.GetAudioPin());
  EXPECT_NE(nullptr, withSound.GetAudioPin());
  withSound.Release();
  EXPECT_EQ(0u, FiltersIn(&mGraph).size());
}

TEST_F(InputFiltersTest, TheScreenGroupHandsItsDefaultRectangleToTheSource)
{
  CScreenCaptureInputFilters screen(&mGraph);
  // A rectangle, which the source keeps as given, rather than the whole screen.
  screen.SetCapture(kCaptureRectangle);
  screen.SetCaptureAudio(false);
  ASSERT_TRUE(screen.Create());
  ASSERT_NE(nullptr, screen.GetVideoPin());
  EXPECT_EQ(nullptr, screen.GetAudioPin());
  IScreenCaptureConfig* config = nullptr;
  IBaseFilter* source = nullptr;
  // The source is found by the name it has in the graph, and its configuration interface shows
  // what the group told it.
  ASSERT_EQ(S_OK, mGraph.GetGraph()->FindFilterByName(u"Screen Capture", &source));
  ASSERT_EQ(S_OK, source->QueryInterface(IID_IScreenCaptureConfig, reinterpret_cast<void**>(&config)));
  // The starting values differ from all the expected ones, so a getter that writes nothing fails
  // the test.
  short x = -1, y = -1, width = 0, height = 0;
  bool cursor = false;
  config->GetX(&x);
  config->GetY(&y);
  config->GetWidth(&width);
  config->GetHeight(&height);
  config->GetCaptureCursor(&cursor);
  EXPECT_EQ(0, x);
  EXPECT_EQ(0, y);
  EXPECT_EQ(320, width);
  EXPECT_EQ(240, height);
  EXPECT_TRUE(cursor);
  // Both references, from FindFilterByName and QueryInterface, are given back before the group
  // leaves the graph.
  config->Release();
  source->Release();
  screen.Release();
  EXPECT_EQ(0u, FiltersIn(&mGraph).size());
}

// Capture groups on devices that are not there fail and leave nothing in the graph.
TEST_F(InputFiltersTest, CaptureGroupsWithoutTheirDevicesLeaveNothingBehind)
{
  CAudioCaptureInputFilters sound(&mGraph);
  sound.SetDeviceName("No Such Microphone");
  EXPECT_FALSE(sound.Create());
  EXPECT_EQ(nullptr, sound.GetAudioPin());
  // Sound capture is not switched off here, so the missing microphone fails the whole group
  // although a screen needs no such device.
  CScreenCaptureInputFilters screen(&mGraph);
  screen.SetDeviceName("No Such Microphone");
  EXPECT_FALSE(screen.Create());
  CLiveFeedInputFilters feed(&mGraph);
  feed.SetDeviceName("No Such Microphone");
  feed.SetVideoDeviceName("No Such Camera");
  EXPECT_FALSE(feed.Create());
  EXPECT_EQ(nullptr, feed.GetVideoPin());
  // No group was released by the test: a failed Create has to clear up after itself.
  EXPECT_EQ(0u, FiltersIn(&mGraph).size());
}

} // namespace
