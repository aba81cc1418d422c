/*
 * Plays small generated movies through the file playback administrators and checks the container
 * found, the stream facts, the timing and the pixels shown. A playing test makes its movie, sets
 * the path, calls Create and only then Play, on a fixture that has registered the filter module
 * into a temporary store. Playback runs in real time, so the tests deliver the graph's messages
 * themselves and compare positions and elapsed time within tolerances. The extension and order
 * tests need no fixture, since they only look at paths and lists.
 */
#include "AdministratorRun.h"
#include "CDirectShowGraph.h"
#include "CFilePlaybackAdministrator.h"
#include "FilterModule.h"
#include "MovieFixtures.h"
#include "TemporaryRegistry.h"
#include "TestVideoWindow.h"
#include "objbase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

class FilePlaybackTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // CoInitialize answers S_FALSE on a thread where COM is already initialised, so a test that
    // left it initialised shows up here.
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    ASSERT_TRUE(RegisterFilterModule());
  }
  void TearDown() override
  {
    // The administrator is a member and outlives TearDown, so its graph has to be let go here,
    // before the libraries are freed and COM is shut down.
    mAdministrator.Release();
    CoFreeUnusedLibraries();
    CoUninitialize();
  }
  std::string Path(const std::string& name) const { return mStore.Folder() + "/" + name; }
  // Delivers the graph's messages for a while.
  static void Pump(int milliseconds)
  {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < until) {
      QzProcessPendingMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  double Position()
  {
    // The answer -1 stands for no graph or a failed query. It lies below the lower bounds the
    // tests check, so a missing position fails them.
    double seconds = -1;
    return mAdministrator.GetGraph() && mAdministrator.GetGraph()->GetPosition(seconds) ? seconds : -1;
  }

  TemporaryRegistry mStore;
  CFilePlaybackAdministrator mAdministrator;
  // Declared after the administrator it points to, and so destroyed before it.
  CAdministratorRun mRun{&mAdministrator};
};

// A null codec in the movie means that stream is absent, and the test derives its expectations
// from that.
struct SPlaybackCase {
  const char* name;
  SMovie movie;
  ESplitterType found;
};

// GoogleTest finds this overload by argument type and prints the file name in place of the raw
// bytes of the case.
void PrintTo(const SPlaybackCase& test, std::ostream* out)
{
  *out << test.name;
}

class PlaysTest : public FilePlaybackTest, public ::testing::WithParamInterface<SPlaybackCase> {};

// Each file opens in the container its extension suggests, tells its streams and duration,
// and plays on the clock to its end, with no sound device.
TEST_P(PlaysTest, PlaysToTheEndAfterItsDuration)
{
  const SPlaybackCase& c = GetParam();
  ASSERT_TRUE(MakeMovie(Path(c.name), c.movie));
  mAdministrator.SetFilePath(Path(c.name).c_str());
  ASSERT_TRUE(mAdministrator.Create());
  EXPECT_EQ(c.found, mAdministrator.GetSplitterType());
  EXPECT_EQ(c.movie.videoCodec != nullptr, mAdministrator.HasVideo());
  EXPECT_EQ(c.movie.audioCodec != nullptr, mAdministrator.HasAudio());
  // For a movie of 1.5 seconds anything from 1.35 to 1.65 passes, so a stream need not end exactly
  // at the requested length.
  EXPECT_NEAR(c.movie.seconds, mAdministrator.GetDuration(), 0.15);
  if (c.movie.videoCodec) {
    EXPECT_EQ(c.movie.width, mAdministrator.GetWidth());
    EXPECT_EQ(c.movie.height, mAdministrator.GetHeight());
    EXPECT_NE(kVideoNone, mAdministrator.GetVideoType());
  } else {
    EXPECT_EQ(kVideoNone, mAdministrator.GetVideoType());
  }
  if (c.movie.audioCodec) {
    EXPECT_EQ(44100u, mAdministrator.GetSampleRate());
    EXPECT_EQ(2, mAdministrator.GetChannelCount());
  }

  auto start = std::chrono::steady_clock::now();
  double midway = -1;
  // The callback keeps the first valid position it gets after 500 ms. Until then midway stays
  // negative, and the lower bound below fails if no sample was taken.
  ASSERT_TRUE(mRun.PlayToEnd(20, [&] {
    if (midway < 0 && std::chrono::steady_clock::now() - start > std::chrono::milliseconds(500))
      midway = Position();
  }));
  double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The lower bound shows that the clock paces playback: the 2 second movie has to take at least
  // 1.8 seconds, and less than 5.
  EXPECT_GE(elapsed, c.movie.seconds - 0.2);
  EXPECT_LT(elapsed, c.movie.seconds + 3);
  EXPECT_GT(midway, 0.2);
  EXPECT_LT(midway, c.movie.seconds);
  EXPECT_EQ(CDirectShowAdministrator::kEndOfStream, mRun.mMessages.back().message);
  EXPECT_TRUE(mAdministrator.IsStopped());
}

INSTANTIATE_TEST_SUITE_P(Files, PlaysTest,
                         ::testing::Values(SPlaybackCase{"movie.avi", {160, 90, 2, "mjpeg", "pcm_s16le"}, kSplitterAvi},
                                           SPlaybackCase{"silent.avi", {160, 120, 1.5, "mjpeg", nullptr}, kSplitterAvi},
                                           SPlaybackCase{"tone.wav", {0, 0, 1.5, nullptr, "pcm_s16le"}, kSplitterWav},
                                           SPlaybackCase{"tone.mp3", {0, 0, 1.5, nullptr, "libmp3lame"}, kSplitterMpeg1}));

// Paused, the position holds; a seek moves it, and the rest plays from there.
TEST_F(FilePlaybackTest, PausesAndSeeks)
{
  ASSERT_TRUE(MakeMovie(Path("long.avi"), {160, 90, 3, "mjpeg", "pcm_s16le"}));
  mAdministrator.SetFilePath(Path("long.avi").c_str());
  ASSERT_TRUE(mAdministrator.Create());
  // This test calls Play and Pause itself instead of using PlayToEnd, so it has the events routed
  // before playback starts.
  ASSERT_TRUE(mRun.RouteEvents());
  ASSERT_TRUE(mAdministrator.Play());
  Pump(400);
  ASSERT_TRUE(mAdministrator.Pause());
  EXPECT_TRUE(mAdministrator.IsPaused());
  // The renderer still presents the frame it holds when the pause arrives.
  Pump(200);
  double paused = Position();
  EXPECT_GT(paused, 0.1);
  Pump(400);
  // A clock still running would have added about 0.4 seconds during the last Pump, far outside
  // this tolerance.
  EXPECT_NEAR(paused, Position(), 0.05);

  // The seek is made while paused and leaves half a second of the 3 second movie.
  mAdministrator.GetGraph()->SetPosition(2.5);
  EXPECT_NEAR(2.5, Position(), 0.05);
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(mAdministrator.Play());
  ASSERT_TRUE(mRun.WaitForEnd(10));
  double rest = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Had the seek been ignored, about 2.6 seconds would remain from the pause near 0.4, so this
  // bound tells the two apart.
  EXPECT_LT(rest, 1.5);
}

TEST_F(FilePlaybackTest, AFileNoContainerPlaysLeavesNothing)
{
  std::string path = Path("junk.avi");
  // The quotes keep a path with blanks in one piece for the shell. The name suggests AVI, but the
  // content is plain text.
  std::system(("printf 'not a movie' > '" + path + "'").c_str());
  mAdministrator.SetFilePath(path.c_str());
  EXPECT_FALSE(mAdministrator.Create());
  // After the failed Create there is no graph, so the getters below have to answer zero or false
  // without one.
  EXPECT_EQ(nullptr, mAdministrator.GetGraph());
  EXPECT_EQ(0, mAdministrator.GetWidth());
  EXPECT_EQ(0u, mAdministrator.GetSampleRate());
  EXPECT_EQ(0.0, mAdministrator.GetDuration());
  EXPECT_FALSE(mAdministrator.HasAudio());
}

struct SExtensionCase {
  const char* path;
  const char* extension;
  ESplitterType first;
};

void PrintTo(const SExtensionCase& test, std::ostream* out)
{
  *out << test.path << " as " << test.extension;
}

class ExtensionTest : public ::testing::TestWithParam<SExtensionCase> {};

// The case of the name is kept, and a dot in a folder's name is no extension.
TEST_P(ExtensionTest, ChoosesTheFirstContainerToTry)
{
  // Setting a path and cutting out its extension needs no Create, so this test does not initialise
  // COM.
  CFilePlaybackAdministrator administrator;
  administrator.SetFilePath(GetParam().path);
  EXPECT_STREQ(GetParam().extension, administrator.GetFileExtension());
  // The extension arrives with its case kept, so the lookup has to ignore case: "MOV" leads to
  // QuickTime and "Mp3" to MPEG-1.
  EXPECT_EQ(GetParam().first, CFilePlaybackAdministrator::GetSplitterOrder(administrator.GetFileExtension())[0]);
  EXPECT_EQ(GetParam().path, std::string(administrator.GetFilePath()));
}

INSTANTIATE_TEST_SUITE_P(Paths, ExtensionTest,
                         ::testing::Values(SExtensionCase{"/Media/Clip.MOV", "MOV", kSplitterQuickTime},
                                           SExtensionCase{"/Media/Clip", "", kSplitterAvi},
                                           SExtensionCase{"/Media.Old/Clip", "", kSplitterAvi},
                                           SExtensionCase{"/Media/Song.Mp3", "Mp3", kSplitterMpeg1},
                                           SExtensionCase{"/Media/Talk.wma", "wma", kSplitterWindowsMedia},
                                           SExtensionCase{"/Media/Take.aiff", "aiff", kSplitterWav},
                                           SExtensionCase{"/Media/Clip.ivf", "ivf", kSplitterAvi},
                                           SExtensionCase{"/Media/Clip.txt", "txt", kSplitterAvi}));

// The search by extension never tries MPEG-2.
TEST(SplitterOrderTest, EveryOrderTriesTheFiveOtherContainers)
{
  for (const char* extension : {"wav", "wmv", "avi", "mpg", "qt", "xyz"}) {
    std::vector<ESplitterType> order = CFilePlaybackAdministrator::GetSplitterOrder(extension);
    // Five entries with each of the five types counted once leave no place for a duplicate or
    // another type. The unknown "xyz" gets a full order too.
    ASSERT_EQ(5u, order.size()) << extension;
    for (ESplitterType type : {kSplitterAvi, kSplitterMpeg1, kSplitterWindowsMedia, kSplitterWav, kSplitterQuickTime})
      EXPECT_EQ(1, std::count(order.begin(), order.end(), type)) << extension;
  }
}

// The size is the frame size given to the administrator, where 0 means not set. The bars flag also
// tells whether a scaler is expected in the graph.
struct SAdjustedCase {
  const char* name;
  unsigned short width;
  unsigned short height;
  // Whether rows at the top and the bottom of the 4:3 window are black.
  bool bars;
};

void PrintTo(const SAdjustedCase& test, std::ostream* out)
{
  *out << test.name;
}

class AdjustedPlaybackTest : public FilePlaybackTest, public ::testing::WithParamInterface<SAdjustedCase> {
protected:
  void TearDown() override
  {
    // Has to come before the base TearDown, which shuts COM down.
    mAdjusted.Release();
    FilePlaybackTest::TearDown();
  }

  // Declared before the administrator that shows its video in it, so the window is destroyed last.
  CTestVideoWindow mWindow;
  CFileAdjustedPlaybackAdministrator mAdjusted;
};

// A red 16:9 movie shown in a 4:3 video window: fitted by the scaler into a 4:3 frame it
// has black bars above and below; without a frame size no scaler is made and the renderer
// stretches it.
TEST_P(AdjustedPlaybackTest, FitsAWideMovieIntoTheWindow)
{
  ASSERT_TRUE(MakeMovie(Path("wide.avi"), {320, 180, 2, "mjpeg", nullptr}));
  mAdjusted.SetFilePath(Path("wide.avi").c_str());
  mAdjusted.SetWidth(GetParam().width);
  mAdjusted.SetHeight(GetParam().height);
  mAdjusted.SetInputAspectRatio(16.0 / 9.0);
  mAdjusted.SetOutputAspectRatio(4.0 / 3.0);
  mAdjusted.SetScaling(kLetterbox);
  mAdjusted.SetVideoWindow(mWindow.Window());
  ASSERT_TRUE(mAdjusted.Create());
  ASSERT_TRUE(mAdjusted.Play());
  // The first frame arrives some time after Play, and grabbing the window earlier could catch it
  // still empty.
  ASSERT_TRUE(mWindow.WaitForCentre(IsRed));

  QImage image = mWindow.Grab();
  ASSERT_EQ(QSize(320, 240), image.size());
  // 320 by 180 of picture in 240 rows: 30 rows of bar above and below.
  EXPECT_TRUE(IsRed(image.pixelColor(160, 40)));
  // Rows 40 and 200 lie within the picture, rows 30 to 209, so they are red with or without bars.
  EXPECT_TRUE(IsRed(image.pixelColor(160, 200)));
  IBaseFilter* scaler = nullptr;
  // One missing dimension is enough to leave the scaler out, as the case of width 320 and height 0
  // shows.
  EXPECT_EQ(GetParam().bars, S_OK == mAdjusted.GetGraph()->GetGraph()->FindFilterByName(u"Video Scaler", &scaler));
  if (scaler)
    scaler->Release();
  // Rows 10, 20, 225 and 230 lie in the bars when the picture is fitted, and in the picture when
  // it is stretched. Checking both black and red makes a blended colour fail in either case.
  for (QPoint point : {QPoint(160, 10), QPoint(5, 20), QPoint(160, 230), QPoint(315, 225)}) {
    EXPECT_EQ(GetParam().bars, IsBlack(image.pixelColor(point))) << point.x() << "," << point.y();
    EXPECT_EQ(!GetParam().bars, IsRed(image.pixelColor(point))) << point.x() << "," << point.y();
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, AdjustedPlaybackTest,
                         ::testing::Values(SAdjustedCase{"Letterboxed", 320, 240, true},
                                           SAdjustedCase{"WithoutHeight", 320, 0, false},
                                           SAdjustedCase{"WithoutSize", 0, 0, false}));

} // namespace
