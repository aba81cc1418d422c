/*
 * Plays a two-slide show into a test window and follows it by the colour at the window's centre
 * and by the time it takes. AddSlides hands over a red and a blue picture for one second each, the
 * test adds the sound track and the window, and Create builds the graph. Events are routed before
 * Play, and the last message tells how the show ended.
 */
#include "AdministratorRun.h"
#include "CSlideShowPlaybackAdministrator.h"
#include "FilterModule.h"
#include "MovieFixtures.h"
#include "TemporaryRegistry.h"
#include "TestVideoWindow.h"
#include "objbase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

class SlideShowPlaybackTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    ASSERT_TRUE(RegisterFilterModule());
    // The first element spells out std::pair to give the list its type; the second is converted to
    // it.
    for (auto [name, colour] : {std::pair{"red.jpg", QColor(200, 30, 30)}, {"blue.jpg", QColor(30, 30, 200)}}) {
      QImage image(320, 240, QImage::Format_RGB32);
      image.fill(colour);
      ASSERT_TRUE(image.save(QString::fromStdString(Path(name))));
    }
  }
  void TearDown() override
  {
    mAdministrator.Release();
    CoFreeUnusedLibraries();
    CoUninitialize();
  }
  std::string Path(const std::string& name) const { return mStore.Folder() + "/" + name; }
  void AddSlides()
  {
    mAdministrator.SetSlideWidth(320);
    mAdministrator.SetSlideHeight(240);
    mAdministrator.AddSlide(Path("red.jpg").c_str(), 4.0 / 3.0, 1);
    mAdministrator.AddSlide(Path("blue.jpg").c_str(), 4.0 / 3.0, 1);
  }

  TemporaryRegistry mStore;
  // Declared before the administrator that is given its window, and so destroyed after it.
  CTestVideoWindow mWindow;
  CSlideShowPlaybackAdministrator mAdministrator;
  CAdministratorRun mRun{&mAdministrator};
};

// The slides are shown one after the other in the video window on the sound track's clock,
// with no sound device, and the show ends after its length.
TEST_F(SlideShowPlaybackTest, ShowsTheSlidesWithTheSoundTrack)
{
  AddSlides();
  ASSERT_TRUE(MakeMovie(Path("tone.wav"), {0, 0, 2, nullptr, "pcm_s16le"}));
  mAdministrator.SetAudioFile(Path("tone.wav").c_str());
  mAdministrator.SetAudioFileSplitterType(kSplitterWav);
  mAdministrator.SetAudioFileAudioType(kAudioNotSet);
  mAdministrator.SetVideoWindow(mWindow.Window());
  ASSERT_TRUE(mAdministrator.Create());
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(mRun.RouteEvents());
  ASSERT_TRUE(mAdministrator.Play());
  // Red has to be waited for first: it is shown for one second only and would be gone once blue
  // has appeared.
  EXPECT_TRUE(mWindow.WaitForCentre(IsRed));
  EXPECT_TRUE(mWindow.WaitForCentre(IsBlue));
  ASSERT_TRUE(mRun.WaitForEnd(10));
  double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Two slides of 1 s make 2 s, less 0.2 s of slack. A show that ran without keeping to a clock
  // would finish sooner.
  EXPECT_GE(elapsed, 1.8);
  EXPECT_EQ(CDirectShowAdministrator::kEndOfStream, mRun.mMessages.back().message);
}

// A sound track that the container cannot play fails the show.
TEST_F(SlideShowPlaybackTest, ASoundTrackNothingPlaysFailsTheShow)
{
  AddSlides();
  // The file exists, so it is the picture data behind the WAV setting that makes Create fail, not
  // a missing file.
  mAdministrator.SetAudioFile(Path("red.jpg").c_str());
  mAdministrator.SetAudioFileSplitterType(kSplitterWav);
  mAdministrator.SetAudioFileAudioType(kAudioNotSet);
  EXPECT_FALSE(mAdministrator.Create());
  EXPECT_EQ(nullptr, mAdministrator.GetGraph());
}

} // namespace
