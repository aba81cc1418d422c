/*
 * Covers the slide show's handling of its slide list, slide duration, automatic duration flag,
 * copying and loading. Most tests attach a recorder and compare the exact change codes, since the
 * order and the absence of announcements are part of the expected behaviour. The show passes an
 * accepted duration on to its slides, and slides enter and leave through the list, which announces
 * each insertion and removal. The last test patches the plain stored bytes to get a duration that
 * the setter would refuse.
 */
#include "CSlideShow.h"

#include "ChangeRecorder.h"
#include "PlainBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// Hands out a raw pointer that the caller owns until the slide is added to a show. Setting the
// duration here lets a test see whether adding the slide keeps or replaces it.
CSlideInfo* NewSlide(const char* path, double duration)
{
  auto* slide = new CSlideInfo;
  slide->GetImageFile().SetFilePath(path);
  slide->SetDuration(duration);
  return slide;
}

// One value for SetSlideDuration and whether it is taken; after a refusal the show keeps its
// initial 3.0.
struct SDurationCase {
  double given;
  bool accepted;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter in
// its output.
void PrintTo(const SDurationCase& test, std::ostream* out)
{
  *out << test.given;
}

class SlideDurationTest : public testing::TestWithParam<SDurationCase> {};

TEST_P(SlideDurationTest, OnlyAFiniteValueAboveOneThirtiethIsTaken)
{
  CSlideShow show;
  CChangeRecorder recorder{&show};
  EXPECT_EQ(show.SetSlideDuration(GetParam().given), GetParam().accepted);
  EXPECT_EQ(show.GetSlideDuration(), GetParam().accepted ? GetParam().given : 3.0);
  EXPECT_EQ(recorder.Codes(), GetParam().accepted ? Codes{"slsi"} : Codes{});
}

// The limit itself is excluded: 1.0 / 30 (about 0.0333) is refused and 0.034 passes. Infinity
// needs its own case because it would satisfy a lower bound alone, and NaN because it compares
// false with everything.
INSTANTIATE_TEST_SUITE_P(Durations, SlideDurationTest,
                         testing::Values(SDurationCase{0.02, false}, SDurationCase{1.0 / 30, false},
                                         SDurationCase{0.034, true}, SDurationCase{0.0, false},
                                         SDurationCase{-4.0, false}, SDurationCase{3600.0, true},
                                         SDurationCase{std::numeric_limits<double>::quiet_NaN(), false},
                                         SDurationCase{std::numeric_limits<double>::infinity(), false}));

class SlideShowTest : public testing::Test {
protected:
  // Three slides of 3, 5 and 3 seconds, with a recorder on the show, its list and slides.
  void SetUp() override
  {
    show.AddSlide(NewSlide("/p/a.jpg", 3));
    show.AddSlide(NewSlide("/p/b.jpg", 5));
    show.AddSlide(NewSlide("/p/c.jpg", 3));
    // Listening starts after the slides are in, so their insertion does not show up in the
    // recorded codes.
    show.AddListener(&recorder);
    show.GetSlides().AddListener(&recorder);
    for (int i = 0; i < show.GetSlideCount(); ++i)
      show.GetSlide(i)->AddListener(&recorder);
  }

  // Declared before the recorder, so the show is still alive when the recorder is destroyed.
  CSlideShow show;
  CChangeRecorder recorder;
};

TEST_F(SlideShowTest, ANewSlideDurationReachesEverySlideInIndexOrder)
{
  EXPECT_TRUE(show.SetSlideDuration(4.0));

  using Step = std::pair<std::string, CBroadcaster*>;
  // Each step pairs a code with its sender. The show announces its own change before it touches
  // the first slide.
  EXPECT_EQ(recorder.Sequence(), (std::vector<Step>{{"slsi", &show},
                                                    {"slie", show.GetSlide(0)},
                                                    {"slie", show.GetSlide(1)},
                                                    {"slie", show.GetSlide(2)}}));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(show.GetSlide(i)->GetDuration(), 4.0);
}

TEST_F(SlideShowTest, SlidesAlreadyAtTheNewDurationStaySilent)
{
  // Only the slides move to 4.0; the show is still at 3.0, so the call below is a real change for
  // the show but not for them.
  for (int i = 0; i < 3; ++i)
    show.GetSlide(i)->SetDuration(4.0);
  recorder.Clear();

  show.SetSlideDuration(4.0);

  EXPECT_EQ(recorder.Codes(), Codes{"slsi"});
}

TEST_F(SlideShowTest, AddSlideAtGivesTheShowsDurationFirstAddSlideKeepsTheSlides)
{
  show.SetSlideDuration(2.5);
  recorder.Clear();

  CSlideInfo* first = NewSlide("/p/first.jpg", 3);
  // Registered on the slide itself to catch the duration change that happens before the slide
  // enters the list.
  first->AddListener(&recorder);
  show.AddSlideAt(first, 0);
  CSlideInfo* last = NewSlide("/p/last.jpg", 7);
  show.AddSlide(last);
  // Null slides are ignored: they add no change and no entry, so the count below is 3 + 2 = 5.
  show.AddSlide(nullptr);
  show.AddSlideAt(nullptr, 1);

  ASSERT_EQ(recorder.mChanges.size(), 3u);
  // AddSlideAt replaces the slide's 3 with the show's 2.5 first and inserts it afterwards, hence
  // "slie" ahead of "lisu".
  EXPECT_EQ(recorder.mChanges[0].code, "slie");
  EXPECT_EQ(recorder.mChanges[0].sender, first);
  EXPECT_EQ(recorder.mChanges[1].code, "lisu");
  EXPECT_EQ(recorder.mChanges[1].b, 0);
  EXPECT_EQ(recorder.mChanges[2].code, "lisu");
  // For an insertion, b is the requested index; AddSlide announces -1, which stands for appending.
  EXPECT_EQ(recorder.mChanges[2].b, -1);
  EXPECT_EQ(first->GetDuration(), 2.5);
  EXPECT_EQ(last->GetDuration(), 7.0);
  EXPECT_EQ(show.GetSlideIndex(first), 0);
  // The three original slides moved to 1 to 3 behind the new first one, which leaves index 4 for
  // the last.
  EXPECT_EQ(show.GetSlideIndex(last), 4);
  EXPECT_EQ(show.GetSlideCount(), 5);
}

TEST_F(SlideShowTest, RemoveHandsTheSlideBack)
{
  // Removal gives ownership back to the caller. If RemoveSlide deleted the slide, this pointer
  // would free it a second time.
  std::unique_ptr<CSlideInfo> removed(show.GetSlide(1));
  show.RemoveSlide(removed.get());

  EXPECT_EQ(show.GetSlideCount(), 2);
  EXPECT_EQ(show.GetSlideIndex(removed.get()), -1);
  // Two slides remain at 0 and 1; an index outside that range gives null, so callers must check
  // the result.
  EXPECT_EQ(show.GetSlide(2), nullptr);
  EXPECT_EQ(show.GetSlide(-1), nullptr);
  EXPECT_EQ(recorder.Codes(), Codes{"lisv"});
}

TEST_F(SlideShowTest, AutoDurationNeedsASoundTrack)
{
  EXPECT_FALSE(show.SetAutoDuration(true));
  EXPECT_FALSE(show.GetAutoDuration());
  EXPECT_TRUE(recorder.Codes().empty());

  show.GetInputFile().SetFilePath("/music/track.wav");
  EXPECT_TRUE(show.SetAutoDuration(true));
  // The new file path is missing here because the file object announces it, and the recorder does
  // not listen there.
  EXPECT_EQ(recorder.Codes(), Codes{"slsh"});

  // Re-validating the flag after the sound track went turns it off.
  show.GetInputFile().SetFilePath("");
  recorder.Clear();
  // The return value tells whether the flag changed, not whether the requested value was taken:
  // asking for true without a track moves it from on to off and returns true.
  EXPECT_TRUE(show.SetAutoDuration(show.GetAutoDuration()));
  EXPECT_FALSE(show.GetAutoDuration());
  EXPECT_EQ(recorder.Codes(), Codes{"slsh"});
}

TEST_F(SlideShowTest, CleanRemovesOnlyTheSlidesLastFirst)
{
  show.GetInputFile().SetFilePath("/music/track.wav");
  show.GetOutputFile().SetFilePath("/out/show.avi");
  show.SetAutoDuration(true);
  show.SetSlideDuration(6.0);
  show.GetVideoType().SetSplitterType(kSplitterWindowsMedia);
  show.GetVideoInput().SetDuration(40.0);
  // The addresses are noted before Clean and only compared afterwards. They are held as
  // CPersistObject pointers because converting a derived pointer can change the address.
  CPersistObject* slides[] = {show.GetSlide(0), show.GetSlide(1), show.GetSlide(2)};
  recorder.Clear();
  // A recorder on the list alone keeps other senders' codes out of the count of three.
  CChangeRecorder ofList{&show.GetSlides()};

  show.Clean();

  EXPECT_EQ(show.GetSlideCount(), 0);
  ASSERT_EQ(ofList.mChanges.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ofList.mChanges[i].code, "lisv");
    // For a removal, a carries the object's address. The first one announced is slides[2], the
    // last one slides[0].
    EXPECT_EQ(ofList.mChanges[i].a, reinterpret_cast<long>(slides[2 - i]));
  }
  EXPECT_EQ(show.GetInputFile().GetFilePath(), "/music/track.wav");
  EXPECT_EQ(show.GetOutputFile().GetFilePath(), "/out/show.avi");
  EXPECT_TRUE(show.GetAutoDuration());
  EXPECT_EQ(show.GetSlideDuration(), 6.0);
  EXPECT_EQ(show.GetVideoType().GetSplitterType(), kSplitterWindowsMedia);
  EXPECT_EQ(show.GetVideoInput().GetDuration(), 40.0);
}

TEST_F(SlideShowTest, AssignmentCopiesSlidesAsNewObjectsAndKeepsTheTargetsFlag)
{
  show.GetInputFile().SetFilePath("/music/track.wav");
  show.SetAutoDuration(true);
  show.SetSlideDuration(5.0);
  show.GetVideoType().GetVideoCodec().SetQuality(20);

  auto target = std::make_unique<CSlideShow>();
  // This slide has to go before the copies arrive, which accounts for the single "lisv" ahead of
  // two "lisu" below.
  target->AddSlide(NewSlide("/old.jpg", 3));
  {
    // The source lives on the heap inside this block so that it is gone before the target's slides
    // are read; shared slides would then be dangling.
    auto source = std::make_unique<CSlideShow>();
    source->AddSlide(NewSlide("/p/x.jpg", 1.5));
    source->AddSlide(NewSlide("/p/y.jpg", 2.5));
    source->GetInputFile().SetFilePath("/music/other.wav");
    source->SetAutoDuration(true);
    CChangeRecorder ofList{&target->GetSlides()};

    *target = *source;

    EXPECT_EQ(ofList.Codes(), (Codes{"lisv", "lisu", "lisu"}));
    EXPECT_NE(target->GetSlide(0), source->GetSlide(0));
  }
  // The source is gone; the target's slides are its own.
  ASSERT_EQ(target->GetSlideCount(), 2);
  EXPECT_EQ(target->GetSlide(1)->GetImageFile().GetFilePath(), "/p/y.jpg");
  EXPECT_EQ(target->GetSlide(1)->GetDuration(), 2.5);
  EXPECT_EQ(target->GetInputFile().GetFilePath(), "/music/other.wav");
  // The track was copied and the source's flag was on, yet the target's flag stays as it was.
  EXPECT_FALSE(target->GetAutoDuration());

  // Clone returns an object the caller owns. The copy takes over slides, duration and codec
  // settings, but starts with automatic duration off and an id of its own.
  std::unique_ptr<CPersistObject> clone(show.Clone());
  auto* copy = static_cast<CSlideShow*>(clone.get());
  EXPECT_EQ(copy->GetSlideCount(), 3);
  EXPECT_EQ(copy->GetSlideDuration(), 5.0);
  EXPECT_EQ(copy->GetVideoType().GetVideoCodec().GetQuality(), 20);
  EXPECT_FALSE(copy->GetAutoDuration());
  EXPECT_NE(copy->GetObjectId(), show.GetObjectId());
}

TEST_F(SlideShowTest, SelfAssignmentKeepsTheSlides)
{
  CSlideShow& same = show;
  show = same;
  // The list's assignment operator is used on its own here, since the show's may return before
  // reaching it.
  CPersistList& list = show.GetSlides();
  list = show.GetSlides();

  ASSERT_EQ(show.GetSlideCount(), 3);
  EXPECT_EQ(show.GetSlide(1)->GetImageFile().GetFilePath(), "/p/b.jpg");
  // Emptying the list before copying would destroy the very slides to be copied, and would
  // announce "lisv" and "lisu".
  EXPECT_TRUE(recorder.Codes().empty());
}

TEST_F(SlideShowTest, ANonSlideInTheListIsNoSlide)
{
  // The list takes any persistent object, so the slide count includes the file while GetSlide
  // gives null for it. Loops over all slides must allow for that.
  show.GetSlides().Add(new CPersistFile);
  EXPECT_EQ(show.GetSlideCount(), 4);
  EXPECT_EQ(show.GetSlide(3), nullptr);
  // The duration cascade passes it by.
  show.SetSlideDuration(9.0);
  EXPECT_EQ(show.GetSlide(2)->GetDuration(), 9.0);
}

TEST(CSlideShowTest, AnswersForItsBases)
{
  CSlideShow show;
  // Multi-character constants are ints whose packing is up to the compiler; the loop widens them
  // to long for IsInstanceOf.
  for (long type : {'slsh', 'cvtv'})
    EXPECT_TRUE(show.IsInstanceOf(type));
  for (long type : {'list', 'vtyp', 'pssf'})
    EXPECT_FALSE(show.IsInstanceOf(type));
  CSlideInfo slide;
  for (long type : {'slid', 'iinf'})
    EXPECT_TRUE(slide.IsInstanceOf(type));
  EXPECT_FALSE(slide.IsInstanceOf('pssf'));
}

} // namespace

namespace {

// A show whose stored slide duration is not a number, as a damaged document carries it.
void LoadWithNanDuration(CSlideShow& loaded)
{
  CSlideShow show;
  // The value 7.25 differs from the slides' 2 and the default 3, so its byte pattern identifies
  // the show's duration in the search below.
  show.SetSlideDuration(7.25);
  show.AddSlide(NewSlide("/p/a.jpg", 2));
  show.AddSlide(NewSlide("/p/b.jpg", 2));
  std::vector<unsigned char> plain = PlainBytes(show);
  const double stored = 7.25;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto* pattern = reinterpret_cast<const unsigned char*>(&stored);
  auto at = std::search(plain.begin(), plain.end(), pattern, pattern + sizeof stored);
  // A fatal assertion only leaves this function, and GoogleTest requires a void return type for
  // it; the calling test carries on.
  ASSERT_NE(at, plain.end());
  std::memcpy(&*at, &nan, sizeof nan);
  // The edit was made on the plain form, so the bytes are permuted before the storage receives
  // them.
  std::vector<unsigned char> bytes = Permuted(plain);
  CPersistStorage storage;
  storage.SetData(bytes.data(), (unsigned long)bytes.size());
  loaded.Load(storage);
  ASSERT_FALSE(storage.HasFailed());
  ASSERT_TRUE(std::isnan(loaded.GetSlideDuration()));
}

} // namespace

// NaN is unequal even to itself, so a setter that fell back to the stored value and compared it
// would see a change. The refused 0.01 must therefore announce nothing and leave the slides at
// 2.0, while a valid duration still replaces the NaN and reaches them.
TEST(CSlideShowTest, ARefusedDurationChangesNothingEvenWhenTheStoredOneIsNotANumber)
{
  CSlideShow show;
  LoadWithNanDuration(show);
  CChangeRecorder recorder{&show};
  EXPECT_FALSE(show.SetSlideDuration(0.01));
  EXPECT_TRUE(recorder.Codes().empty());
  ASSERT_EQ(2, show.GetSlideCount());
  EXPECT_EQ(2.0, show.GetSlide(0)->GetDuration());
  EXPECT_EQ(2.0, show.GetSlide(1)->GetDuration());
  EXPECT_TRUE(show.SetSlideDuration(4.0));
  EXPECT_EQ(4.0, show.GetSlide(1)->GetDuration());
}
