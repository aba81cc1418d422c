/*
 * Measures how far the sound of an exported show is shifted against its source, for two Windows
 * Media profiles and two AVI sound formats. Each case writes a marked sound track, exports a grey
 * slide show with it, decodes both to samples at one rate and looks for stretches of the source in
 * the output. The shift found is then judged alone and together with the first time stamps of both
 * streams.
 */
#include "FilterModuleTest.h"
#include "MarkedSoundTrack.h"
#include "MediaProbe.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr double kTolerance = 0.005;

struct SAlignmentCase {
  // Becomes part of the test's name, so it has to be unique and made of letters and digits.
  const char* name;
  SSoundTrackOutput output;
};

void PrintTo(const SAlignmentCase& test, std::ostream* out)
{
  *out << test.name;
}

using SoundAlignmentTest = TFilterModuleTest<::testing::TestWithParam<SAlignmentCase>>;

// The written sound starts with the picture and lies where the source has it, at both ends:
// as decoded on its own, and as a player times it against the video.
TEST_P(SoundAlignmentTest, TheSoundLiesWhereTheSourceHasIt)
{
  const SAlignmentCase& test = GetParam();
  std::string soundTrack = Path("marked.wav");
  ASSERT_TRUE(WriteMarkedSoundTrack(soundTrack));
  std::string output = Path(test.output.container == kSplitterWindowsMedia ? "show.wmv" : "show.avi");
  ASSERT_TRUE(WriteGreySlideShow(test.output, soundTrack, Path("grey.bmp"), output));

  std::vector<short> source = DecodedAudio(soundTrack, kMarkedRate);
  std::vector<short> decoded = DecodedAudio(output, kMarkedRate);
  // The exact length makes sample i stand for i / kMarkedRate seconds, on which the stretch
  // positions below rely.
  ASSERT_EQ(size_t(kMarkedSeconds * kMarkedRate), source.size());
  ASSERT_FALSE(decoded.empty());
  double audioStart = FirstFrameSeconds(output, "a");
  double videoStart = FirstFrameSeconds(output, "v");
  EXPECT_NEAR(0.0, videoStart, 1e-3);

  const size_t mark = size_t(kMarkSeconds * kMarkedRate);
  const long maxLag = long(0.2 * kMarkedRate);
  // Both ends are measured because a wrong rate or lost samples can leave the start in place and
  // shift only the end.
  const struct {
    const char* end;
    size_t from;
  } ends[] = {{"start", 0}, {"end", source.size() - mark}};
  for (const auto& end : ends) {
    SCOPED_TRACE(end.end);
    SMatch match = FindStretch(source, decoded, end.from, end.from + mark, maxLag);
    // A lag means something only if the stretch was really found; the bound stays below 1 as lossy
    // codecs change the samples.
    EXPECT_GT(match.correlation, 0.8);
    double late = double(match.lag) / kMarkedRate;
    EXPECT_NEAR(0.0, late, kTolerance) << "decoded on its own";
    // A player adds the stream's own start time. With late at 0, audioStart at 0.020 and
    // videoStart at 0, the sound passes the check above but plays 20 ms late and fails here.
    EXPECT_NEAR(0.0, late + audioStart - videoStart, kTolerance) << "against the video";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, SoundAlignmentTest,
    ::testing::Values(
        SAlignmentCase{"wmv22kHz",
                       {kSplitterWindowsMedia, "Windows Media Video 7 for Local Area Network (100 Kbps)", kAudioNotSet,
                        0, 0}},
        SAlignmentCase{"wmv44kHz",
                       {kSplitterWindowsMedia, "Windows Media Video 8 for Local Area Network (768 Kbps)", kAudioNotSet,
                        0, 0}},
        SAlignmentCase{"aviPcm", {kSplitterAvi, "", kAudioPcm, 16, kMarkedRate * 16}},
        SAlignmentCase{"aviAdpcm", {kSplitterAvi, "", kAudioMsAdpcm, 4, 0}}),
    [](const testing::TestParamInfo<SAlignmentCase>& info) { return std::string(info.param.name); });

} // namespace
