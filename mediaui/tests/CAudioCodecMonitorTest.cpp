#include "CAudioCodecMonitor.h"

#include "CAudioCodec.h"
#include "CatalogueEnvironment.h"

#include <gtest/gtest.h>

namespace {

// TrueSpeech is not installed here: the stand-in takes its name.
const char kTrueSpeech[] = "DSP Group TrueSpeech(TM)";

void SetFormat(CAudioCodec& codec, EAudioType type, const SAudioFormat& format)
{
  codec.SetAudioType(type);
  codec.SetSampleRate(format.rate);
  codec.SetChannelCount(format.channels);
  codec.SetBitsPerSample(format.bits);
  codec.SetBitrate(format.bitrate);
}

void ExpectFormat(const CAudioCodec& codec, const SAudioFormat& format)
{
  EXPECT_EQ(format.rate, codec.GetSampleRate());
  EXPECT_EQ(format.channels, codec.GetChannelCount());
  EXPECT_EQ(format.bits, codec.GetBitsPerSample());
  EXPECT_EQ(format.bitrate, codec.GetBitrate());
}

TEST(AudioCodecMonitorTest, ACompressorOfOneFormatBringsEveryFieldToIt)
{
  StFakeAudioCompressor fake(kTrueSpeech, {{8000, 1, 8, 8544}});
  CAudioCodec codec;
  SetFormat(codec, kAudioPcm, {44100, 2, 16, 128000});
  CAudioCodecMonitor monitor;
  monitor.SetAudioCodec(&codec);
  EXPECT_EQ(Catalogue().FindAudioCompressor(kAudioPcm), monitor.GetCompressor());

  codec.SetAudioType(kAudioTrueSpeech);
  EXPECT_EQ(fake.Get(), monitor.GetCompressor());
  ExpectFormat(codec, {8000, 1, 8, 8544});

  // A change corrects only the fields below it, each to what the format so far allows.
  codec.SetBitrate(64000);
  ExpectFormat(codec, {8000, 1, 8, 64000});
  codec.SetBitsPerSample(16);
  ExpectFormat(codec, {8000, 1, 16, 0});
  codec.SetBitsPerSample(8);
  ExpectFormat(codec, {8000, 1, 8, 8544});
  codec.SetChannelCount(2);
  ExpectFormat(codec, {8000, 2, 0, 0});
  codec.SetSampleRate(44100);
  ExpectFormat(codec, {44100, 1, 0, 0});
  // Only a new compressor brings the rate back.
  codec.SetAudioType(kAudioPcm);
  codec.SetAudioType(kAudioTrueSpeech);
  ExpectFormat(codec, {8000, 1, 8, 8544});
  monitor.SetAudioCodec(nullptr);
}

TEST(AudioCodecMonitorTest, EachStepCorrectsOnlyWhatTheCompressorLacks)
{
  // 11025 Hz is written in stereo only, at 16 bits or 4 bits, at two bit rates.
  StFakeAudioCompressor fake(kTrueSpeech, {{8000, 1, 8, 8000},
                                           {11025, 2, 16, 40000},
                                           {11025, 2, 16, 20000},
                                           {11025, 2, 4, 10000}});
  struct SCase {
    SAudioFormat before;
    SAudioFormat after;
  };
  const SCase cases[] = {
      {{11025, 2, 16, 40000}, {11025, 2, 16, 40000}},
      // Mono flips to stereo; 8 bits becomes the first size of 16, 8, 0, 1, 2, 4 it writes.
      {{11025, 1, 8, 40000}, {11025, 2, 16, 40000}},
      {{11025, 2, 16, 25000}, {11025, 2, 16, 20000}},
      {{11025, 2, 4, 0}, {11025, 2, 4, 10000}},
      // A rate it lacks becomes its highest; then the channels flip to stereo.
      {{22050, 1, 16, 40000}, {11025, 2, 16, 40000}},
      {{8000, 2, 16, 40000}, {8000, 1, 8, 8000}},
  };
  for (const SCase& c : cases) {
    CAudioCodec codec;
    SetFormat(codec, kAudioTrueSpeech, c.before);
    CAudioCodecMonitor monitor;
    monitor.SetAudioCodec(&codec);
    SCOPED_TRACE(testing::Message() << c.before.rate << " " << c.before.channels << " " << c.before.bits << " "
                                    << c.before.bitrate);
    ExpectFormat(codec, c.after);
    monitor.SetAudioCodec(nullptr);
  }
}

TEST(AudioCodecMonitorTest, WithoutAnInstalledCompressorNothingChanges)
{
  CAudioCodec codec;
  SetFormat(codec, kAudioTrueSpeech, {12345, 3, 7, 999});
  CAudioCodecMonitor monitor;
  monitor.SetAudioCodec(&codec);
  EXPECT_EQ(nullptr, monitor.GetCompressor());
  ExpectFormat(codec, {12345, 3, 7, 999});
  codec.SetChannelCount(5);
  EXPECT_EQ(5u, codec.GetChannelCount());
  monitor.SetAudioCodec(nullptr);
  EXPECT_EQ(nullptr, monitor.GetCompressor());
}

TEST(AudioCodecMonitorTest, ACodecDestroyedUnderItsMonitorIsForgotten)
{
  CAudioCodecMonitor monitor;
  {
    CAudioCodec codec;
    monitor.SetAudioCodec(&codec);
  }
  EXPECT_EQ(nullptr, monitor.GetCompressor());
  monitor.SetAudioCodec(nullptr);
}

}  // namespace
