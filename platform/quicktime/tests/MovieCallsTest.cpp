/*
 * Runs the movie, drawing, sound and handle calls on files the fixtures make and checks results,
 * error codes and promised sizes. A movie test goes from a path to an FSSpec, an open file and a
 * movie, the last two kept in the fixture so that TearDown can release them whatever the test did.
 * The drawing and sound tests repeat one body for several codecs, whose names go to the movie
 * maker as test parameters. Errors are read right after the call they belong to, since the next
 * call replaces them.
 */
#include "MovieFixtures.h"
#include "Movies.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A session entered for each test, and movies opened through it.
class MovieCallsTest : public testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_EQ(noErr, InitializeQTML(0));
    ASSERT_EQ(noErr, EnterMovies());
  }
  // GoogleTest calls this even after a failed ASSERT, so it releases only what was opened, in the
  // reverse order: movie, file, then the two session calls of SetUp.
  void TearDown() override
  {
    if (mMovie)
      DisposeMovie(mMovie);
    if (mFile)
      CloseMovieFile(mFile);
    ExitMovies();
    TerminateQTML();
  }
  // Stops at the first step that fails and returns its error. What was opened by then stays in the
  // members for TearDown, so call it once per test: a second call would overwrite the first file
  // and movie.
  OSErr Open(const std::string& path)
  {
    FSSpec spec;
    OSErr result = NativePathNameToFSSpec(path.c_str(), &spec, 0);
    if (result == noErr)
      result = OpenMovieFile(&spec, &mFile, fsRdPerm);
    if (result == noErr)
      result = NewMovieFromFile(&mMovie, mFile, nullptr, nullptr, newMovieActive, nullptr);
    return result;
  }
  // The media of the first track of the type, or null when no track has it. Track indexes start at
  // 1, so the loop includes the count itself.
  Media MediaOf(OSType type)
  {
    for (long i = 1; i <= GetMovieTrackCount(mMovie); ++i) {
      Media media = GetTrackMedia(GetMovieIndTrack(mMovie, i));
      OSType found = 0;
      GetMediaHandlerDescription(media, &found, nullptr, nullptr);
      if (found == type)
        return media;
    }
    return nullptr;
  }

  MovieFixtures mFixtures;
  short mFile = 0;
  Movie mMovie = nullptr;
};

TEST_F(MovieCallsTest, MovieCallsNeedAnEnteredSession)
{
  std::string path = mFixtures.MakeMovie("plain.mov", nullptr);
  ASSERT_FALSE(path.empty());
  // Undoes the EnterMovies of SetUp. Making an FSSpec still has to work outside the session;
  // opening the file must not.
  ExitMovies();
  FSSpec spec;
  ASSERT_EQ(noErr, NativePathNameToFSSpec(path.c_str(), &spec, 0));
  short file = 0;
  EXPECT_EQ(movieToolboxUninitialized, OpenMovieFile(&spec, &file, fsRdPerm));
  EXPECT_EQ(movieToolboxUninitialized, GetMoviesError());
  // Enters again so that the ExitMovies in TearDown has its match.
  ASSERT_EQ(noErr, EnterMovies());
}

TEST_F(MovieCallsTest, TracksComeInFileOrderWithTheirMediaTypes)
{
  std::string path = mFixtures.MakeMovie("text.mov", "pcm_s16le", true);
  ASSERT_FALSE(path.empty());
  ASSERT_EQ(noErr, Open(path));
  ASSERT_EQ(3, GetMovieTrackCount(mMovie));
  const OSType expected[] = {VideoMediaType, SoundMediaType, TextMediaType};
  for (long i = 1; i <= 3; ++i) {
    OSType type = 0;
    GetMediaHandlerDescription(GetTrackMedia(GetMovieIndTrack(mMovie, i)), &type, nullptr, nullptr);
    EXPECT_EQ(expected[i - 1], type) << i;
  }
  // One past the last of three tracks: the call gives null, and the reason is left in
  // GetMoviesError.
  EXPECT_EQ(nullptr, GetMovieIndTrack(mMovie, 4));
  EXPECT_EQ(badTrackIndex, GetMoviesError());
  Rect box{};
  GetMovieBox(mMovie, &box);
  EXPECT_EQ(MovieFixtures::kWidth, box.right - box.left);
  EXPECT_EQ(MovieFixtures::kHeight, box.bottom - box.top);
  EXPECT_EQ(MovieFixtures::kMovieTimeScale, GetMovieTimeScale(mMovie));
  EXPECT_EQ(3 * MovieFixtures::kMovieTimeScale, GetMovieDuration(mMovie));
  EXPECT_EQ(MovieFixtures::kFrames, GetMediaSampleCount(MediaOf(VideoMediaType)));
}

TEST_F(MovieCallsTest, FilesThatHoldNoMovieAreRefused)
{
  FSSpec spec;
  EXPECT_EQ(fnfErr, NativePathNameToFSSpec((mFixtures.Folder() + "/missing.mov").c_str(), &spec, 0));
  // 5000 characters exceed the 4096 bytes of an FSSpec's path, so the name is refused as too long,
  // not reported as missing.
  EXPECT_EQ(bdNamErr, NativePathNameToFSSpec(std::string(5000, 'a').c_str(), &spec, 0));
  EXPECT_EQ(noMovieFound, Open(mFixtures.MakeFile("words.mov", "no movie at all")));
  EXPECT_EQ(nullptr, mMovie);
}

// Paths are taken whole, beyond what a length byte could count.
TEST_F(MovieCallsTest, LongPathsOpen)
{
  std::string folder = mFixtures.Folder();
  // Six folders of 60 letters and a slash add 366 characters, well beyond the 255 that a length
  // byte can count.
  for (int i = 0; i < 6; ++i)
    folder += "/" + std::string(60, char('a' + i));
  std::filesystem::create_directories(folder);
  std::string source = mFixtures.MakeMovie("short.mov", nullptr);
  ASSERT_FALSE(source.empty());
  std::string path = folder + "/movie.mov";
  std::filesystem::copy_file(source, path);
  ASSERT_GT(path.size(), 300u);
  EXPECT_EQ(noErr, Open(path));
}

TEST_F(MovieCallsTest, InterestingTimesFindTheNextFrameOrTheOneAtTheEdge)
{
  ASSERT_EQ(noErr, Open(mFixtures.MakeMovie("plain.mov", nullptr)));
  const TimeValue frame = MovieFixtures::kMovieTimeScale / MovieFixtures::kFrameRate;
  // Without nextTimeEdgeOK the search starts after the given time, so 0 finds the second frame;
  // with it, a frame starting exactly there counts. One unit past a frame's start already leads to
  // the next frame. Frame 74 is the last, so nothing follows it.
  const struct {
    TimeValue from;
    short flags;
    TimeValue found;
  } cases[] = {
      {0, nextTimeMediaSample | nextTimeEdgeOK, 0},
      {0, nextTimeMediaSample, frame},
      {frame, nextTimeMediaSample | nextTimeEdgeOK, frame},
      {frame + 1, nextTimeMediaSample | nextTimeEdgeOK, 2 * frame},
      {74 * frame, nextTimeMediaSample, -1},
  };
  OSType visual = VisualMediaCharacteristic;
  for (const auto& c : cases) {
    TimeValue time = 0, duration = 0;
    GetMovieNextInterestingTime(mMovie, c.flags, 1, &visual, c.from, fixed1, &time, &duration);
    EXPECT_EQ(noErr, GetMoviesError());
    EXPECT_EQ(c.found, time) << c.from << " " << c.flags;
    // When no time is found, the duration is 0 along with the time of -1.
    EXPECT_EQ(c.found < 0 ? 0 : frame, duration) << c.from;
  }
}

// Each frame is drawn in the picture's format, rows from the top, also from video whose
// frames are stored out of their order.
class FrameDrawingTest : public MovieCallsTest, public testing::WithParamInterface<const char*> {};

TEST_P(FrameDrawingTest, FramesAreDrawnIntoTheOffscreenPicture)
{
  ASSERT_EQ(noErr, Open(mFixtures.MakeMovie("plain.mov", nullptr, false, GetParam())));
  Rect box{};
  GetMovieBox(mMovie, &box);
  GWorldPtr world = nullptr;
  // A pixel format the layer cannot draw is refused before the real picture is made.
  EXPECT_EQ(cDepthErr, QTNewGWorld(&world, 'yuv2', &box, nullptr, nullptr, 0));
  ASSERT_EQ(noErr, QTNewGWorld(&world, k32BGRAPixelFormat, &box, nullptr, nullptr, 0));
  PixMapHandle pixels = GetGWorldPixMap(world);
  ASSERT_TRUE(LockPixels(pixels));
  long rowBytes = QTGetPixMapHandleRowBytes(pixels);
  EXPECT_EQ(0, rowBytes % 16);
  EXPECT_GE(rowBytes, MovieFixtures::kWidth * 4);
  SetMovieGWorld(mMovie, world, nullptr);
  const TimeValue frame = MovieFixtures::kMovieTimeScale / MovieFixtures::kFrameRate;
  // Forwards, backwards and forwards again.
  for (int index : {0, 1, 2, 40, 10, 74}) {
    // Aims at the middle of the frame, away from the edges it shares with its neighbours.
    SetMovieTimeValue(mMovie, index * frame + frame / 2);
    MoviesTask(mMovie, 0);
    ASSERT_EQ(noErr, GetMoviesError()) << index;
    // Row 10, column 20, at 4 bytes a pixel; bottom is 90 rows lower, at row 100. Rows are stepped
    // by rowBytes, which may be wider than the picture. The bytes run blue, green, red, alpha, so
    // top[2] is red and top[3] alpha.
    auto* top = reinterpret_cast<uint8_t*>(GetPixBaseAddr(pixels)) + 10 * rowBytes + 20 * 4;
    auto* bottom = top + 90 * rowBytes;
    // The red value tells which frame was drawn, so a neighbouring frame shown by mistake fails
    // here.
    EXPECT_EQ(index, MovieFixtures::FrameOfRed(top[2])) << index;
    // Blue may be off by 6, because a lossy codec such as mjpeg does not keep exact colours.
    EXPECT_NEAR(MovieFixtures::Top(index).blue, top[0], 6) << index;
    EXPECT_NEAR(MovieFixtures::Bottom(index).blue, bottom[0], 6) << index;
    EXPECT_EQ(255, top[3]);
  }
  // The movie lives on until TearDown, so it must let go of the picture before that is disposed
  // of.
  SetMovieGWorld(mMovie, nullptr, nullptr);
  UnlockPixels(pixels);
  DisposeGWorld(world);
}

// In mjpeg each frame stands alone. The x264 video has B-frames, stored out of display order, and
// key frames up to 12 apart, so a jump may need earlier frames decoded first.
INSTANTIATE_TEST_SUITE_P(Codecs, FrameDrawingTest,
                         testing::Values("mjpeg -q:v 2", "libx264 -bf 2 -g 12 -qp 0 -pix_fmt yuvj444p"));

// A sound track's description, its samples and their conversion to uncompressed sound.
class SoundCallsTest : public MovieCallsTest, public testing::WithParamInterface<const char*> {
protected:
  bool Uncompressed() const { return std::strcmp(GetParam(), "pcm_s16le") == 0; }
};

TEST_P(SoundCallsTest, SamplesConvertToUncompressedSoundWithinWhatTheConverterPromises)
{
  ASSERT_EQ(noErr, Open(mFixtures.MakeMovie("sound.mov", GetParam())));
  Media media = MediaOf(SoundMediaType);
  ASSERT_NE(nullptr, media);
  EXPECT_EQ(44100, GetMediaTimeScale(media));
  // The slack of 2048 is two aac packets of 1024 frames, as compressed sound need not end on the
  // exact length.
  EXPECT_NEAR(3 * 44100, GetMediaDuration(media), 2048);
  Handle description = NewHandle(0);
  GetMediaSampleDescription(media, 1, reinterpret_cast<SampleDescriptionHandle>(description));
  ASSERT_EQ(noErr, GetMoviesError());
  auto sound = reinterpret_cast<SoundDescriptionHandle>(description);
  EXPECT_EQ(2, (*sound)->numChannels);
  EXPECT_EQ(16, (*sound)->sampleSize);
  // The rate is 16.16 fixed point; 44100 << 16 is 2890137600, too large for a signed 32-bit
  // number, hence the unsigned literal.
  EXPECT_EQ(44100u << 16, (*sound)->sampleRate);
  EXPECT_EQ(Uncompressed() ? notCompressed : variableCompression, (*sound)->compressionID);
  Handle parameters = nullptr;
  OSErr extension = GetSoundDescriptionExtension(sound, &parameters, siDecompressionParams);
  // Only aac brings a decoder configuration, so only its description has a 'wave' extension; for
  // the other, parameters stays null.
  EXPECT_EQ(Uncompressed() ? userDataItemNotFound : noErr, extension);

  SoundComponentData input{};
  input.format = OSType((*sound)->dataFormat);
  input.numChannels = 2;
  input.sampleSize = 16;
  input.sampleRate = (*sound)->sampleRate;
  // Only the format differs from the input. Channels, sample size and rate stay equal, which is
  // why pcm_s16le must come out byte for byte the same.
  SoundComponentData output = input;
  output.format = kSoundNotCompressed;
  SoundConverter converter = nullptr;
  ASSERT_EQ(noErr, SoundConverterOpen(&input, &output, &converter));
  if (parameters) {
    // Passes the pointer to the bytes, not the handle. The handle is disposed of right after,
    // before any sound is converted.
    EXPECT_EQ(noErr, SoundConverterSetInfo(converter, siDecompressionParams, *parameters));
    DisposeHandle(parameters);
  }
  EXPECT_EQ(siUnknownInfoType, SoundConverterSetInfo(converter, 'what', nullptr));
  ASSERT_EQ(noErr, SoundConverterBeginConversion(converter));

  Handle samples = NewHandle(8000);
  std::vector<uint8_t> converted(1 << 16);
  TimeValue time = 0;
  long total = 0;
  // A 440 Hz tone: the converted sound is not silent.
  int loudest = 0;
  // Reads the first second: media time counts in units of 1/44100 s.
  while (time < 44100) {
    long size = 0, count = 0;
    TimeValue sampleTime = 0, perSample = 0;
    ASSERT_EQ(noErr, GetMediaSample(media, samples, 0, &size, time, &sampleTime, &perSample, nullptr, nullptr, 500,
                                    &count, nullptr));
    if (Uncompressed()) {
      EXPECT_EQ(time, sampleTime);
      EXPECT_EQ(1, perSample);
      EXPECT_LE(count, 500);
      // A frame is two channels of 16 bits, 4 bytes, so a full read of 500 frames is 2000 bytes; a
      // chunk's end may make it shorter.
      EXPECT_EQ(count * 4, size);
    } else {
      // The time asked for may fall inside a packet, which is then returned from its start.
      EXPECT_LE(sampleTime, time);
      EXPECT_EQ(1, count);
      EXPECT_EQ(1024, perSample);
    }
    unsigned long frames = 0, inputBytes = 0, promised = 0, made = 0, madeBytes = 0;
    ASSERT_EQ(noErr, SoundConverterGetBufferSizes(converter, (unsigned long)size, &frames, &inputBytes, &promised));
    // Checked before converting, as the converter may write up to the promised size into this
    // buffer.
    ASSERT_LE(promised, converted.size());
    ASSERT_EQ(noErr, SoundConverterConvertBuffer(converter, *samples, frames, converted.data(), &made, &madeBytes));
    EXPECT_LE(madeBytes, promised);
    EXPECT_EQ(made * 4, madeBytes);
    if (Uncompressed()) {
      EXPECT_EQ(0, std::memcmp(converted.data(), *samples, size_t(size))) << "the same sound, unchanged";
    }
    for (unsigned long i = 0; i < madeBytes / 2; ++i)
      loudest = std::max(loudest, std::abs(int(reinterpret_cast<int16_t*>(converted.data())[i])));
    total += long(made);
    // Steps on from where the returned samples start, not from the time asked for, so a packet
    // that began earlier does not push the next read too far.
    time = sampleTime + TimeValue(count) * perSample;
  }
  // Reading whole packets overshoots: from time 0 it takes 44 packets, 45056 frames, to pass
  // 44100.
  EXPECT_NEAR(44100, total, 2048);
  EXPECT_GT(loudest, 1000);
  DisposeHandle(samples);
  SoundConverterClose(converter);
  DisposeHandle(description);
}

INSTANTIATE_TEST_SUITE_P(Codecs, SoundCallsTest, testing::Values("pcm_s16le", "aac"));

// Uses no fixture, as the handle calls must work without a movie session.
TEST(HandleTest, ResizingKeepsTheLeadingBytes)
{
  Handle handle = NewHandle(4);
  ASSERT_NE(nullptr, handle);
  std::memcpy(*handle, "abcd", 4);
  // Growing may move the block, so the checks below read *handle afresh; the added bytes must be
  // zero.
  SetHandleSize(handle, 100000);
  EXPECT_EQ(noErr, MemError());
  EXPECT_EQ(100000, GetHandleSize(handle));
  EXPECT_EQ(0, std::memcmp(*handle, "abcd", 4));
  EXPECT_EQ(0, (*handle)[99999]);
  SetHandleSize(handle, 2);
  EXPECT_EQ(2, GetHandleSize(handle));
  // A negative size gives null, and MemError must be read before another handle call replaces the
  // result.
  EXPECT_EQ(nullptr, NewHandle(-1));
  EXPECT_EQ(paramErr, MemError());
  DisposeHandle(handle);
}

} // namespace
