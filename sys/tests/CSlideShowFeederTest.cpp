/*
 * Checks how a slide show is turned into bitmap frames: which span of time a slide covers, how its
 * picture is fitted between black bars, and when rendering is refused. The fixture sets a 64 x 48
 * frame and writes an 80 x 60 picture; tests add slides, render one by index and read pixels back
 * through At. Spans come from the durations of the slides before, so slides have to be added
 * before their times mean anything. Render reports success separately from the span it stores, and
 * the tests tell the two apart by starting both times at -1.
 */
#include "CSlideShowFeeder.h"
#include "PictureFixtures.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

class CSlideShowFeederTest : public testing::Test {
protected:
  void SetUp() override
  {
    mFeeder.SetBitmapWidth(64);
    mFeeder.SetBitmapHeight(48);
    mSlide = mPictures.Write("slide.bmp", 80, 60, QColor(200, 100, 50));
  }
  // Pixel (x, y from the top) of the bottom-up 32-bit frame.
  QColor At(int x, int y)
  {
    // Row 0 in memory is the lowest one, so y is mirrored: At(32, 24) in the 64 x 48 frame reads
    // row 23, at byte (23 * 64 + 32) * 4 = 6016.
    int width = mFeeder.GetBitmapWidth(), height = mFeeder.GetBitmapHeight();
    return PixelAt(mFeeder.GetBuffer() + (size_t(height - 1 - y) * width + x) * 4);
  }

  // Declared before the feeder and so destroyed after it: the picture files outlive the object
  // that reads them.
  CTemporaryPictures mPictures;
  std::string mSlide;
  CSlideShowFeeder mFeeder;
};

TEST_F(CSlideShowFeederTest, SlidesFollowEachOther)
{
  uint64_t bits;
  // Compared bit by bit, the default ratio has to be exactly the double nearest to 4/3, not merely
  // close to it.
  double aspect = mFeeder.GetAspectRatio();
  std::memcpy(&bits, &aspect, sizeof(bits));
  EXPECT_EQ(0x3FF5555555555555u, bits);
  const double durations[] = {3, 5, 2};
  for (double duration : durations)
    ASSERT_TRUE(mFeeder.AddFile(mSlide.c_str(), duration, 0));
  // A start time is the sum of the durations before the index: 3 + 5 = 8 for slide 2. Index -1
  // gives 0, and indices past the last slide give the total of 10.
  const struct {
    int index;
    double start;
  } starts[] = {{-1, 0}, {0, 0}, {1, 3}, {2, 8}, {3, 10}, {9, 10}};
  for (const auto& s : starts)
    EXPECT_EQ(s.start, mFeeder.GetStartTime(s.index)) << s.index;
  double start = -1, end = -1;
  ASSERT_TRUE(mFeeder.Render(2, start, end));
  EXPECT_EQ(8, start);
  EXPECT_EQ(10, end);
  EXPECT_EQ(QColor(200, 100, 50), At(32, 24));
  EXPECT_FALSE(mFeeder.Render(3, start, end));
  ASSERT_NE(nullptr, mFeeder.GetFile(1));
  EXPECT_EQ(5, mFeeder.GetFile(1)->duration);
  EXPECT_EQ(nullptr, mFeeder.GetFile(3));
  mFeeder.Reset();
  EXPECT_EQ(0, mFeeder.GetFileCount());
}

// A missing file is accepted by AddFile and noticed when it is rendered. By then the span is
// already stored, 3 to 5 here, whereas a frame of no width is refused before the times are
// touched.
TEST_F(CSlideShowFeederTest, FailuresLeaveTheTimesAsTheyWereUpToTheLoad)
{
  ASSERT_TRUE(mFeeder.AddFile(mSlide.c_str(), 3, 0));
  ASSERT_TRUE(mFeeder.AddFile(mPictures.Path("missing.jpg").c_str(), 2, 0));
  double start = -1, end = -1;
  EXPECT_FALSE(mFeeder.Render(1, start, end));
  EXPECT_EQ(3, start) << "a missing picture still has its span";
  EXPECT_EQ(5, end);

  start = end = -1;
  mFeeder.SetBitmapWidth(0);
  EXPECT_FALSE(mFeeder.Render(0, start, end));
  EXPECT_EQ(-1, start);
  EXPECT_EQ(-1, end);
}

// AddFile takes a bad duration without complaint; Render is what refuses it, leaving both times at
// -1. A bad path, by contrast, is refused by AddFile itself.
TEST_F(CSlideShowFeederTest, RefusesDurationsThatAreNoPositiveNumberAndOverlongPaths)
{
  const double durations[] = {0, -1, std::nan(""), std::numeric_limits<double>::infinity()};
  for (double duration : durations) {
    mFeeder.Reset();
    ASSERT_TRUE(mFeeder.AddFile(mSlide.c_str(), duration, 0));
    double start = -1, end = -1;
    EXPECT_FALSE(mFeeder.Render(0, start, end)) << duration;
    EXPECT_EQ(-1, start) << duration;
    EXPECT_EQ(-1, end) << duration;
  }
  // MAX_PATH counts the terminating zero, so MAX_PATH - 1 characters are the longest path that
  // fits. Refused paths add no slide, hence the final count of 1.
  std::string fits(MAX_PATH - 1, 'a'), overlong(MAX_PATH, 'a');
  mFeeder.Reset();
  EXPECT_TRUE(mFeeder.AddFile(fits.c_str(), 1, 0));
  EXPECT_FALSE(mFeeder.AddFile(overlong.c_str(), 1, 0));
  EXPECT_FALSE(mFeeder.AddFile(nullptr, 1, 0));
  EXPECT_EQ(1, mFeeder.GetFileCount());
}

// An 800 x 600 picture takes its own 4:3 aspect ratio: it fills a 4:3 frame and stands
// between black bars in a 16:9 one.
TEST_F(CSlideShowFeederTest, FitsThePictureByItsOwnAspectRatio)
{
  std::string picture = mPictures.Write("large.jpg", 800, 600, QColor(40, 160, 220));
  ASSERT_TRUE(mFeeder.AddFile(picture.c_str(), 1, 0));
  mFeeder.ResetBuffer();
  mFeeder.SetBitmapWidth(640);
  mFeeder.SetBitmapHeight(360);
  double start, end;
  ASSERT_TRUE(mFeeder.Render(0, start, end));
  // JPEG is lossy, so a channel may be off by up to 4; the bars are painted rather than decoded
  // and are compared exactly.
  auto near = [](QColor a, QColor b) {
    return std::abs(a.red() - b.red()) <= 4 && std::abs(a.green() - b.green()) <= 4 &&
           std::abs(a.blue() - b.blue()) <= 4;
  };
  // 4:3 at a height of 360 is 480 wide: bars of 80 pixels left and right.
  mFeeder.SetAspectRatio(16.0 / 9.0);
  // Rendering the same slide again must use the new frame ratio, although nothing else changed
  // since the render before.
  ASSERT_TRUE(mFeeder.Render(0, start, end));
  // The columns are the outermost ones and those on both sides of each picture edge: the picture
  // covers 80 to 559, since 80 + 480 = 560.
  for (int y : {0, 180, 359}) {
    EXPECT_EQ(QColor(0, 0, 0), At(0, y));
    EXPECT_EQ(QColor(0, 0, 0), At(79, y));
    EXPECT_TRUE(near(QColor(40, 160, 220), At(80, y))) << y;
    EXPECT_TRUE(near(QColor(40, 160, 220), At(559, y))) << y;
    EXPECT_EQ(QColor(0, 0, 0), At(560, y));
    EXPECT_EQ(QColor(0, 0, 0), At(639, y));
  }
  mFeeder.ResetBuffer();
  mFeeder.SetBitmapWidth(640);
  mFeeder.SetBitmapHeight(480);
  mFeeder.SetAspectRatio(4.0 / 3.0);
  ASSERT_TRUE(mFeeder.Render(0, start, end));
  for (int x : {0, 320, 639})
    EXPECT_TRUE(near(QColor(40, 160, 220), At(x, 0))) << x;
}

// A picture decoded ahead is the one of the slide rendered next only: any other render
// loads its own picture, and a prefetched picture that does not load fails its slide.
TEST_F(CSlideShowFeederTest, APrefetchedPictureServesOnlyItsOwnSlide)
{
  const QColor colours[] = {QColor(200, 0, 0), QColor(0, 200, 0), QColor(0, 0, 200)};
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(mFeeder.AddFile(mPictures.Write(("slide" + std::to_string(i) + ".bmp").c_str(), 80, 60, colours[i]).c_str(), 1, 0));
  ASSERT_TRUE(mFeeder.AddFile(mPictures.Path("missing.bmp").c_str(), 1, 0));
  // The steps run on one feeder, so a picture left over from one step could show up in the next.
  // They cover a hit, a prefetch of another slide, a missing file and the indices 5 and -1, which
  // name no slide.
  const struct {
    int prefetched, rendered;
    bool renders;
  } steps[] = {{1, 1, true}, {2, 0, true}, {2, 2, true}, {0, 1, true}, {3, 3, false}, {5, 2, true}, {-1, 0, true}};
  for (const auto& step : steps) {
    SCOPED_TRACE("prefetched " + std::to_string(step.prefetched) + ", rendered " + std::to_string(step.rendered));
    mFeeder.Prefetch(step.prefetched);
    double start = -1, end = -1;
    EXPECT_EQ(step.renders, mFeeder.Render(step.rendered, start, end));
    // With one second per slide the start time equals the index, and it is stored for the missing
    // picture of slide 3 too.
    EXPECT_EQ(step.rendered, start);
    // Slide 3 has no entry in colours, so the lookup must stay behind this check.
    if (step.renders) {
      EXPECT_EQ(colours[step.rendered], At(32, 24));
    }
  }
  // Resetting right after a prefetch must work although the picture was never rendered.
  mFeeder.Prefetch(1);
  mFeeder.Reset();
  EXPECT_EQ(0, mFeeder.GetFileCount());
}

TEST_F(CSlideShowFeederTest, ASlideAspectRatioOverridesThePicturesOwn)
{
  // The third argument is the slide's own ratio; the other tests pass 0, which leaves the
  // picture's ratio in force.
  ASSERT_TRUE(mFeeder.AddFile(mSlide.c_str(), 1, 16.0 / 9.0));
  double start, end;
  ASSERT_TRUE(mFeeder.Render(0, start, end));
  // 16:9 in a 64 x 48 frame of 4:3 is 36 rows high: bars of 6 rows above and below.
  EXPECT_EQ(QColor(0, 0, 0), At(32, 5));
  EXPECT_EQ(QColor(200, 100, 50), At(32, 6));
  EXPECT_EQ(QColor(200, 100, 50), At(32, 41));
  EXPECT_EQ(QColor(0, 0, 0), At(32, 42));
}

} // namespace
