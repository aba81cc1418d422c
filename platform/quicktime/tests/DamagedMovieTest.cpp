// Movies damaged in ways the fuzz target found, kept so what they broke stays mended.
#include "Movies.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DamagedMovieTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_EQ(noErr, InitializeQTML(0));
    ASSERT_EQ(noErr, EnterMovies());
  }
  void TearDown() override
  {
    if (mFile)
      CloseMovieFile(mFile);
    ExitMovies();
    TerminateQTML();
  }

  // Opens the movie file of the test data; false when it cannot.
  bool Open(const char* name)
  {
    FSSpec spec;
    return NativePathNameToFSSpec((std::string(QZ_TEST_DATA_DIR) + "/" + name).c_str(), &spec, 0) == noErr &&
           OpenMovieFile(&spec, &mFile, fsRdPerm) == noErr;
  }

  short mFile = 0;
};

TEST_F(DamagedMovieTest, AHugePictureSizeLeavesTheMovieWithoutVideo)
{
  ASSERT_TRUE(Open("huge-picture.mov"));
  Movie movie = nullptr;
  if (NewMovieFromFile(&movie, mFile, nullptr, nullptr, newMovieActive, nullptr) == noErr) {
    for (long i = 1; i <= GetMovieTrackCount(movie); ++i) {
      OSType type = 0;
      GetMediaHandlerDescription(GetTrackMedia(GetMovieIndTrack(movie, i)), &type, nullptr, nullptr);
      EXPECT_NE(OSType(VideoMediaType), type);
    }
    Rect box{};
    GetMovieBox(movie, &box);
    EXPECT_EQ(0, box.right - box.left);
    DisposeMovie(movie);
  }
}

// The demuxer grows a buffer in many small steps on this file: quick on its own, but half a
// minute under AddressSanitizer's allocator, so only the plain build reads it.
TEST_F(DamagedMovieTest, ABufferGrownStepByStepStillOpensAtOnce)
{
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "slow only under AddressSanitizer's allocator; the build without sanitizers reads it";
#endif
  ASSERT_TRUE(Open("slow-under-sanitizers.mov"));
  Movie movie = nullptr;
  ASSERT_EQ(noErr, NewMovieFromFile(&movie, mFile, nullptr, nullptr, newMovieActive, nullptr));
  // Two tracks of data that no decoder reads, and no sample to take from them.
  EXPECT_EQ(2, GetMovieTrackCount(movie));
  for (long i = 1; i <= GetMovieTrackCount(movie); ++i) {
    Media media = GetTrackMedia(GetMovieIndTrack(movie, i));
    OSType type = 0;
    GetMediaHandlerDescription(media, &type, nullptr, nullptr);
    EXPECT_NE(OSType(VideoMediaType), type);
    EXPECT_NE(OSType(SoundMediaType), type);
    EXPECT_EQ(0, GetMediaSampleCount(media));
    Handle sample = NewHandle(0);
    long size = 0, count = 0;
    TimeValue time = 0, duration = 0;
    EXPECT_NE(noErr, GetMediaSample(media, sample, 1 << 20, &size, 0, &time, &duration, nullptr, nullptr, 1, &count,
                                    nullptr));
    DisposeHandle(sample);
  }
  DisposeMovie(movie);
}

} // namespace
