/*
 * Checks which of a sound track's offered types CAudioWriterFilters picks for a wanted rate,
 * channel count and sample size. Each case writes a tone, opens it as a sound-only input group in
 * a new graph and asks the writer group for a format on the track's audio pin. The table gives the
 * settings and whether a type should be found.
 */
#include "CAudioWriterFilters.h"
#include "CDirectShowGraph.h"
#include "CFileInputFilters.h"
#include "SoundFixtures.h"
#include "TemporaryRegistry.h"
#include "UFiltersUtils.h"
#include "objbase.h"

#include <gtest/gtest.h>

namespace {

// The wanted format against a sound track offered as 16-bit stereo at 44100 Hz: the rates
// tried are the wanted one and its multiples while the multiple before stays within 96 kHz.
struct SFormatCase {
  const char* name;
  unsigned long rate;
  unsigned short channels;
  unsigned short bits;
  bool useOriginal;
  bool found;
};

void PrintTo(const SFormatCase& test, std::ostream* out)
{
  *out << test.name;
}

class AudioFormatChoiceTest : public ::testing::TestWithParam<SFormatCase> {
protected:
  void SetUp() override { ASSERT_EQ(S_OK, CoInitialize(nullptr)); }
  void TearDown() override { CoUninitialize(); }
  TemporaryRegistry mStore;
};

TEST_P(AudioFormatChoiceTest, FindsTheFirstOfferedTypeAtAWantedRate)
{
  const SFormatCase& c = GetParam();
  CDirectShowGraph graph;
  ASSERT_TRUE(graph.Create());
  std::string path = mStore.Folder() + "/tone.wav";
  WriteTone(path, 0.5);
  // kVideoNone leaves the video out, while kAudioNotSet still asks for sound because it differs
  // from kAudioNone.
  CFileInputFilters* track =
      UFiltersUtils::TestFileInputFilters(&graph, path.c_str(), kSplitterWav, kVideoNone, kAudioNotSet);
  ASSERT_NE(nullptr, track);
  {
    // The block ends the writer group while the track and the graph it was built on still exist.
    CAudioWriterFilters group(&graph);
    group.SetSampleRate(c.rate);
    group.SetChannelCount(c.channels);
    group.SetBitsPerSample(c.bits);
    group.SetUseOriginal(c.useOriginal);
    AM_MEDIA_TYPE* wanted = group.FindWantedFormat(track->GetAudioPin(), false);
    EXPECT_EQ(c.found, wanted != nullptr);
    if (wanted) {
      // The found type has the track's rate, not the wanted one: a wish for 22050 still gives
      // 44100.
      EXPECT_EQ(44100u, reinterpret_cast<WAVEFORMATEX*>(wanted->pbFormat)->nSamplesPerSec);
      // The returned type belongs to the caller, format block included.
      DeleteMediaType(wanted);
    }
  }
  // The track came from TestFileInputFilters, so the test owns it and lets it go before the graph.
  track->Release();
  delete track;
  graph.Release();
}

// 22050 reaches 44100 at its second multiple and 14700 at its third, after 14700 and 29400.
INSTANTIATE_TEST_SUITE_P(
    Wanted, AudioFormatChoiceTest,
    ::testing::Values(SFormatCase{"sameRate", 44100, 2, 16, false, true},
                      SFormatCase{"doubleOf22050", 22050, 2, 16, false, true},
                      SFormatCase{"thirdOf14700", 14700, 2, 16, false, true},
                      // 48000 tries 48000, 96000 and 144000 only.
                      SFormatCase{"noMultipleOf48000", 48000, 2, 16, false, false},
                      SFormatCase{"otherChannels", 44100, 1, 16, false, false},
                      SFormatCase{"otherBits", 44100, 2, 8, false, false},
                      // Bits other than 8 and 16 are not compared.
                      SFormatCase{"bitsNotCompared", 44100, 2, 24, false, true},
                      SFormatCase{"useOriginalWantsNothing", 44100, 2, 16, true, false}));

} // namespace
