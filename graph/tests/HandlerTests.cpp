/*
 * Checks what happens to a handler's settings when they are handed to another handler. The slide
 * show tests start from a fixture that fills one source with three slides and a size of 640 by
 * 480, then compare whole lists through plain value copies. Handing over with CopySlideShowInfoTo
 * empties the source's list, while copy construction and assignment leave it full. The sound track
 * handler has one test, in which its path and types stay with the source after the copy.
 */
#include "CAudioFileHandler.h"
#include "CSlideShowHandler.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct SSlide {
  std::string path;
  double aspectRatio;
  double seconds;
  // Compares the doubles exactly, which works because the handler is expected to return the stored
  // numbers and not computed ones.
  bool operator==(const SSlide&) const = default;
};

// Reads the entries into values, so that the result stays usable after the handler drops or moves
// its slides.
std::vector<SSlide> Slides(const CSlideShowHandler& handler)
{
  std::vector<SSlide> slides;
  for (int i = 0; i < handler.GetSlideCount(); ++i) {
    const CSlideShowHandler::SSlideEntry* slide = handler.GetSlide(i);
    slides.push_back({slide->path.Str(), slide->aspectRatio, slide->seconds});
  }
  return slides;
}

class SlideShowHandlerTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    mSource.SetSlideWidth(640);
    mSource.SetSlideHeight(480);
    mSource.AddSlide("/shows/a.jpg", 4.0 / 3, 2.5);
    mSource.AddSlide("/shows/b.bmp", 0.75, 1);
    // The first path comes again with another ratio and time, so entries merged or looked up by
    // path would show.
    mSource.AddSlide("/shows/a.jpg", 1.5, 4);
  }

  const std::vector<SSlide> kThree = {{"/shows/a.jpg", 4.0 / 3, 2.5}, {"/shows/b.bmp", 0.75, 1}, {"/shows/a.jpg", 1.5, 4}};
  CSlideShowHandler mSource;
};

TEST_F(SlideShowHandlerTest, SlidesMoveToTheEndOfTheTargetsList)
{
  CSlideShowHandler target;
  EXPECT_EQ(320, target.GetSlideWidth());
  EXPECT_EQ(240, target.GetSlideHeight());
  target.AddSlide("/earlier.gif", 1, 3);
  mSource.CopySlideShowInfoTo(&target);

  std::vector<SSlide> expected = {{"/earlier.gif", 1, 3}};
  expected.insert(expected.end(), kThree.begin(), kThree.end());
  EXPECT_EQ(expected, Slides(target));
  EXPECT_EQ(640, target.GetSlideWidth());
  EXPECT_EQ(480, target.GetSlideHeight());
  // Only the list moves: the source keeps its size.
  EXPECT_EQ(0, mSource.GetSlideCount());
  EXPECT_EQ(640, mSource.GetSlideWidth());
}

TEST_F(SlideShowHandlerTest, WithoutATargetTheSlidesAreDropped)
{
  mSource.CopySlideShowInfoTo(nullptr);
  EXPECT_EQ(0, mSource.GetSlideCount());
  EXPECT_EQ(640, mSource.GetSlideWidth());
  EXPECT_EQ(480, mSource.GetSlideHeight());
}

TEST_F(SlideShowHandlerTest, CopyingIntoItselfKeepsTheSlides)
{
  mSource.CopySlideShowInfoTo(&mSource);
  EXPECT_EQ(kThree, Slides(mSource));
  CSlideShowHandler& same = mSource;
  // Going through a reference still reaches the assignment operator with the object itself as its
  // argument.
  mSource = same;
  EXPECT_EQ(kThree, Slides(mSource));
  EXPECT_EQ(640, mSource.GetSlideWidth());
}

TEST_F(SlideShowHandlerTest, CopiesOwnSlidesOfTheirOwn)
{
  CSlideShowHandler copy(mSource);
  CSlideShowHandler assigned;
  assigned.AddSlide("/gone.png", 1, 1);
  assigned = mSource;
  // Emptying the source shows that neither copy shares its entries.
  mSource.ResetSlides();
  EXPECT_EQ(kThree, Slides(copy));
  EXPECT_EQ(kThree, Slides(assigned));
  EXPECT_EQ(480, copy.GetSlideHeight());
  EXPECT_EQ(640, assigned.GetSlideWidth());
  // Three slides have the indexes 0 to 2, so 3 is the first one past the end.
  EXPECT_EQ(nullptr, copy.GetSlide(3));
}

TEST(AudioFileHandlerTest, TheSoundTrackIsCopiedAndKept)
{
  CAudioFileHandler source;
  CAudioFileHandler target;
  EXPECT_TRUE(target.GetAudioFile().IsEmpty());
  EXPECT_EQ(kSplitterNone, target.GetAudioFileSplitterType());
  EXPECT_EQ(kAudioNone, target.GetAudioFileAudioType());
  source.SetAudioFile("/music/track.mp3");
  source.SetAudioFileSplitterType(kSplitterMpeg1);
  source.SetAudioFileAudioType(kAudioMp3);
  source.CopyAudioInfoTo(&target);
  source.CopyAudioInfoTo(nullptr);
  for (const CAudioFileHandler* handler : {&source, &target}) {
    EXPECT_EQ("/music/track.mp3", handler->GetAudioFile().Str());
    EXPECT_EQ(kSplitterMpeg1, handler->GetAudioFileSplitterType());
    EXPECT_EQ(kAudioMp3, handler->GetAudioFileAudioType());
  }
}

} // namespace
