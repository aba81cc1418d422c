/*
 * Exercises a monitor that, while automatic duration is on, keeps the slide duration at the sound
 * track's length divided by the number of slides. The fixture binds the monitor to a four-slide
 * show, and its tests then change slides, track length or file path and read the result from the
 * show and its slides. The remaining tests build their own show to cover binding, unbinding, a
 * stored zero duration and a show that dies before its monitor.
 */
#include "CSlideShowMonitor.h"

#include "CSlideShow.h"
#include "ChangeRecorder.h"
#include "PlainBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// A show with automatic duration on and a 60-second sound track, watched by a monitor.
class SlideShowMonitorTest : public testing::Test {
protected:
  void SetUp() override
  {
    // The path comes first because SetAutoDuration refuses to switch on while the show has no
    // sound track.
    show.GetInputFile().SetFilePath("/music/theme.wav");
    show.GetVideoInput().SetDuration(60.0);
    for (int i = 0; i < 4; ++i)
      show.AddSlide(new CSlideInfo);
    monitor.SetSlideShow(&show);
    show.SetAutoDuration(true);
  }

  // Unbinds while both objects still exist; members are destroyed in reverse order, the monitor
  // before the show.
  void TearDown() override { monitor.SetSlideShow(nullptr); }

  void ExpectEverySlideLasts(double seconds)
  {
    EXPECT_EQ(show.GetSlideDuration(), seconds);
    for (int i = 0; i < show.GetSlideCount(); ++i)
      EXPECT_EQ(show.GetSlide(i)->GetDuration(), seconds) << "slide " << i;
  }

  CSlideShow show;
  CSlideShowMonitor monitor;
};

TEST_F(SlideShowMonitorTest, TheSoundTrackIsSpreadOverTheSlides)
{
  // 60 seconds over 4 slides give 15 each; the fifth slide below makes it 60 / 5 = 12.
  ExpectEverySlideLasts(15.0);

  show.AddSlide(new CSlideInfo);
  ExpectEverySlideLasts(12.0);

  // The cast picks the audio base's setter, which announces a different code than the video
  // input's own. The monitor has to react to both: 30 / 5 = 6 here, 90 / 5 = 18 below.
  static_cast<CAudioInput&>(show.GetVideoInput()).SetDuration(30.0);
  ExpectEverySlideLasts(6.0);

  // The preview panel records a new sound track through the video input's own setter.
  show.GetVideoInput().SetDuration(90.0);
  ExpectEverySlideLasts(18.0);
}

TEST_F(SlideShowMonitorTest, WithoutSlidesTheDurationFallsBackToThreeSeconds)
{
  while (show.GetSlideCount() > 0) {
    // RemoveSlide does not delete the slide, so the pointer owns it and frees it at the end of
    // each pass.
    std::unique_ptr<CSlideInfo> slide(show.GetSlide(0));
    show.RemoveSlide(slide.get());
  }
  EXPECT_EQ(show.GetSlideDuration(), 3.0);
}

TEST_F(SlideShowMonitorTest, ASoundTrackOfUnknownLengthLeavesTheDuration)
{
  show.GetVideoInput().SetDuration(0.0);
  show.AddSlide(new CSlideInfo);
  // A length of 0 is not divided among the five slides; the earlier 60 / 4 = 15 stays.
  EXPECT_EQ(show.GetSlideDuration(), 15.0);
}

TEST_F(SlideShowMonitorTest, ClearingTheSoundTrackSwitchesAutomaticDurationOff)
{
  CChangeRecorder recorder{&show};
  show.GetInputFile().SetFilePath("");

  EXPECT_FALSE(show.GetAutoDuration());
  EXPECT_EQ(recorder.Codes(), Codes{"slsh"});
  EXPECT_EQ(show.GetSlideDuration(), 15.0);

  // Without automatic duration a slide change leaves the duration alone.
  show.AddSlide(new CSlideInfo);
  EXPECT_EQ(show.GetSlideDuration(), 15.0);
}

TEST(CSlideShowMonitorTest, BindingSwitchesAutomaticDurationOffWithoutASoundTrack)
{
  CSlideShow show;
  show.GetInputFile().SetFilePath("/music/theme.wav");
  show.SetAutoDuration(true);
  // Clearing the path before the monitor exists leaves the flag on, so binding itself has to
  // re-validate it.
  show.GetInputFile().SetFilePath("");
  CSlideShowMonitor monitor;

  monitor.SetSlideShow(&show);

  EXPECT_FALSE(show.GetAutoDuration());
  EXPECT_EQ(show.GetListenerCount(), 1);
  EXPECT_EQ(show.GetSlides().GetListenerCount(), 1);
  EXPECT_EQ(show.GetInputFile().GetListenerCount(), 1);
  EXPECT_EQ(show.GetVideoInput().GetListenerCount(), 1);

  // Binding the same show again must not register a second time.
  monitor.SetSlideShow(&show);
  EXPECT_EQ(show.GetListenerCount(), 1);

  monitor.SetSlideShow(nullptr);
  EXPECT_EQ(show.GetListenerCount(), 0);
  EXPECT_EQ(show.GetSlides().GetListenerCount(), 0);
  EXPECT_EQ(show.GetInputFile().GetListenerCount(), 0);
  EXPECT_EQ(show.GetVideoInput().GetListenerCount(), 0);
  EXPECT_EQ(monitor.GetBroadcasterCount(), 0);
}

TEST(CSlideShowMonitorTest, ALoadedZeroDurationBecomesThreeSecondsAtTheNextSlideChange)
{
  CSlideShow empty;
  std::vector<unsigned char> plain = PlainBytes(empty);
  // The slide duration precedes the list's header and count.
  const size_t durationOffset = plain.size() - 4 - 12 - 8;
  std::fill_n(plain.begin() + durationOffset, 8, 0);
  CPersistStorage storage;
  SetPlainData(storage, plain);
  CSlideShow show;
  show.Load(storage);
  ASSERT_EQ(show.GetSlideDuration(), 0.0);
  CSlideShowMonitor monitor;
  monitor.SetSlideShow(&show);

  auto* slide = new CSlideInfo;
  // Starting the slide at 0 proves that its final 3.0 came from the show.
  slide->SetDuration(0.0);
  show.AddSlide(slide);

  EXPECT_EQ(show.GetSlideDuration(), 3.0);
  EXPECT_EQ(slide->GetDuration(), 3.0);
  monitor.SetSlideShow(nullptr);
}

TEST(CSlideShowMonitorTest, AWatchedShowDestroyedFirstLeavesTheMonitorUnbound)
{
  // Declared outside the block so that it outlives the show it watches.
  CSlideShowMonitor monitor;
  {
    CSlideShow show;
    show.GetInputFile().SetFilePath("/music/theme.wav");
    show.GetVideoInput().SetDuration(20.0);
    show.AddSlide(new CSlideInfo);
    show.AddSlide(new CSlideInfo);
    monitor.SetSlideShow(&show);
    show.SetAutoDuration(true);
  }
  EXPECT_EQ(monitor.GetBroadcasterCount(), 0);
  monitor.SetSlideShow(nullptr);
  monitor.UpdateSlideDuration();
}

} // namespace
