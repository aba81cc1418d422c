/*
 * Checks how monitors bound to a writer setting correct its dependent fields when one of them
 * changes. The chain runs downwards: container, audio type, sample rate, channels, bits, bitrate.
 * A changed field keeps its new value and the fields below it are fitted to what the compressor
 * offers. Binding the audio monitor changes no field, while binding the video monitor runs the
 * corrections at once. The tests therefore differ in whether they fill the setting before or after
 * SetSetting.
 */
#include "CAudioWriterMonitor.h"
#include "CVideoWriterMonitor.h"

#include "CVideoWriterSetting.h"
#include "CWmProfile.h"
#include "CatalogueEnvironment.h"
#include "UAudioFormats.h"

#include <gtest/gtest.h>

namespace {

const char kTrueSpeech[] = "DSP Group TrueSpeech(TM)";

struct SWriterFormat {
  EAudioType type;
  unsigned long rate;
  unsigned short channels;
  unsigned short bits;
  unsigned long bitrate;
};

// Both callers fill the setting before a monitor is bound. On a bound setting each setter could
// trigger a correction, and the later values would land on a format already altered.
void SetFormat(CAudioWriterSetting& setting, ESplitterType splitter, const SWriterFormat& format)
{
  setting.SetSplitterType(splitter);
  setting.SetAudioType(format.type);
  setting.SetSampleRate(format.rate);
  setting.SetChannelCount(format.channels);
  setting.SetBitsPerSample(format.bits);
  setting.SetAudioBitrate(format.bitrate);
}

void ExpectFormat(const CAudioWriterSetting& setting, const SWriterFormat& format)
{
  EXPECT_EQ(format.type, setting.GetAudioType());
  EXPECT_EQ(format.rate, setting.GetSampleRate());
  EXPECT_EQ(format.channels, setting.GetChannelCount());
  EXPECT_EQ(format.bits, setting.GetBitsPerSample());
  EXPECT_EQ(format.bitrate, setting.GetAudioBitrate());
}

TEST(AudioWriterMonitorTest, TheCompressorFollowsTheContainerAndBindingChecksNothing)
{
  // The fake knows one format, given as rate, channels, bits and bitrate. The setting below asks
  // for 12345, 3, 7 and 999, which matches none of it, so a correction made on binding would show.
  StFakeAudioCompressor fake(kTrueSpeech, {{8000, 1, 8, 8544}});
  struct SCase {
    ESplitterType splitter;
    CAudioCompressor* compressor;
  };
  const SCase cases[] = {
      {kSplitterAvi, fake.Get()},
      {kSplitterMp3, fake.Get()},
      {kSplitterWav, UAudioFormats::FindAcmWrapper()},
      {kSplitterWindowsMedia, nullptr},
      {kSplitterQuickTime, nullptr},
  };
  for (const SCase& c : cases) {
    CAudioWriterSetting setting;
    SetFormat(setting, c.splitter, {kAudioTrueSpeech, 12345, 3, 7, 999});
    CAudioWriterMonitor monitor;
    monitor.SetSetting(&setting);
    EXPECT_EQ(c.compressor, monitor.GetCompressor()) << c.splitter;
    ExpectFormat(setting, {kAudioTrueSpeech, 12345, 3, 7, 999});
    monitor.SetSetting(nullptr);
  }
  EXPECT_NE(nullptr, UAudioFormats::FindAcmWrapper());
}

TEST(AudioWriterMonitorTest, AContainerBringsAnAudioTypeForIt)
{
  CAudioCompressor* wrapper = UAudioFormats::FindAcmWrapper();
  ASSERT_NE(nullptr, wrapper);
  // The WAV case rests on this: if the wrapper could convert to 12345 Hz, the rate would have no
  // reason to fall back to 22050.
  ASSERT_FALSE(wrapper->HasSetting(12345));
  struct SCase {
    ESplitterType from;
    EAudioType type;
    ESplitterType to;
    EAudioType expectedType;
    // Zero means that no exact rate is expected; the rate then has to be one the compressor
    // supports, if there is a compressor.
    unsigned long rate;
  };
  const SCase cases[] = {
      // A WAV file is PCM, at 22050 Hz when the wrapper cannot convert to the rate.
      {kSplitterAvi, kAudioTrueSpeech, kSplitterWav, kAudioPcm, 22050},
      {kSplitterMp3, kAudioMp3, kSplitterWindowsMedia, kAudioWindowsMedia, 12345},
      // AVI keeps PCM and MP3, takes the second Windows Media Audio for the writers' own
      // type, and PCM for a type without a compressor.
      {kSplitterWav, kAudioPcm, kSplitterAvi, kAudioPcm, 0},
      {kSplitterWindowsMedia, kAudioWindowsMedia, kSplitterAvi, kAudioWmaV2, 0},
      {kSplitterWindowsMedia, kAudioTrueSpeech, kSplitterAvi, kAudioPcm, 0},
      // Containers outside the table change nothing.
      {kSplitterAvi, kAudioTrueSpeech, kSplitterQuickTime, kAudioTrueSpeech, 12345},
  };
  for (const SCase& c : cases) {
    CAudioWriterSetting setting;
    setting.SetSplitterType(c.from);
    setting.SetAudioType(c.type);
    setting.SetSampleRate(12345);
    CAudioWriterMonitor monitor;
    monitor.SetSetting(&setting);
    // The starting values were set before binding, so this change of container is the one step
    // that can cause a correction.
    setting.SetSplitterType(c.to);
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << " with " << c.type);
    EXPECT_EQ(c.expectedType, setting.GetAudioType());
    CAudioCompressor* compressor = monitor.GetCompressor();
    if (c.rate) {
      EXPECT_EQ(c.rate, setting.GetSampleRate());
    } else if (compressor) {
      EXPECT_TRUE(compressor->HasSetting(setting.GetSampleRate()));
    }
    if (compressor) {
      EXPECT_TRUE(compressor->HasSetting(setting.GetSampleRate(), setting.GetChannelCount()));
    }
    monitor.SetSetting(nullptr);
  }
}

TEST(AudioWriterMonitorTest, WindowsMediaTakesTheClosestAudioProfileBitrate)
{
  CAudioWriterSetting setting;
  setting.SetAudioBitrate(100000);
  CAudioWriterMonitor monitor;
  monitor.SetSetting(&setting);
  setting.SetSplitterType(kSplitterWindowsMedia);
  // 100000 lies 4000 above 96000, the nearest audio bitrate the profiles offer; below, 130000 goes
  // to 128000 in the same way.
  EXPECT_EQ(96000u, setting.GetAudioBitrate());
  EXPECT_EQ(Catalogue().FindClosestBitrate(100000, false, true), setting.GetAudioBitrate());
  // Another audio type within Windows Media runs the same step.
  setting.SetAudioBitrate(130000);
  setting.SetAudioType(kAudioWmaV2);
  EXPECT_EQ(128000u, setting.GetAudioBitrate());
  monitor.SetSetting(nullptr);
}

TEST(AudioWriterMonitorTest, AnAviCompressorCorrectsTheFormatFromTheTop)
{
  StFakeAudioCompressor fake(kTrueSpeech, {{8000, 1, 8, 8544}, {11025, 2, 16, 20000}});
  CAudioWriterSetting setting;
  SetFormat(setting, kSplitterAvi, {kAudioPcm, 44100, 2, 16, 64000});
  CAudioWriterMonitor monitor;
  monitor.SetSetting(&setting);
  setting.SetAudioType(kAudioTrueSpeech);
  // The fake has no 44100 Hz format, so the rate becomes 11025, and channels, bits and bitrate
  // follow from that row.
  ExpectFormat(setting, {kAudioTrueSpeech, 11025, 2, 16, 20000});
  setting.SetSampleRate(8000);
  // 8000 Hz is offered, so the rate stays. Its one row has a single channel, which turns 2 into 1,
  // 16 bits into 8 and 20000 into 8544.
  ExpectFormat(setting, {kAudioTrueSpeech, 8000, 1, 8, 8544});
  setting.SetChannelCount(2);
  // No row has two channels at 8000 Hz. The chosen count stays, and the bits and bitrate below it
  // become 0 for want of a match.
  ExpectFormat(setting, {kAudioTrueSpeech, 8000, 2, 0, 0});
  setting.SetBitsPerSample(16);
  // The bits are kept as set, and the bitrate remains 0 because 8000 Hz, two channels and 16 bits
  // is still no known format.
  ExpectFormat(setting, {kAudioTrueSpeech, 8000, 2, 16, 0});
  monitor.SetSetting(nullptr);
  // Unbound, nothing is corrected.
  setting.SetSampleRate(12345);
  EXPECT_EQ(12345u, setting.GetSampleRate());
}

TEST(AudioWriterMonitorTest, ASettingDestroyedUnderItsMonitorIsForgotten)
{
  // The monitor is declared outside the block so that it outlives the setting. It must drop its
  // pointer when the setting goes, or the calls after the block would work on a destroyed object.
  CAudioWriterMonitor monitor;
  {
    CAudioWriterSetting setting;
    monitor.SetSetting(&setting);
    // Binding the same setting again keeps one registration.
    monitor.SetSetting(&setting);
    EXPECT_EQ(1, setting.GetListenerCount());
  }
  EXPECT_EQ(nullptr, monitor.GetCompressor());
  monitor.SetSetting(nullptr);
}

TEST(VideoWriterMonitorTest, BindingBringsTheVideoChoicesForTheContainer)
{
  CVideoWriterSetting avi;
  avi.SetSplitterType(kSplitterAvi);
  avi.SetVideoType(static_cast<EVideoType>(99));
  avi.SetAudioType(kAudioTrueSpeech);
  CVideoWriterMonitor monitor;
  monitor.SetSetting(&avi);
  // The value 99 has no entry in the catalogue, so binding replaces it with the catalogue's first
  // video type.
  EXPECT_EQ(Catalogue().GetVideoType(0), avi.GetVideoType());
  EXPECT_FALSE(Catalogue().GetVideoTypeName(avi.GetVideoType()).IsEmpty());
  // The audio chain ran from the container down.
  EXPECT_EQ(kAudioPcm, avi.GetAudioType());
  // A known type stays.
  avi.SetVideoType(kVideoMsVideo1);
  avi.SetSplitterType(kSplitterWindowsMedia);
  avi.SetSplitterType(kSplitterAvi);
  EXPECT_EQ(kVideoMsVideo1, avi.GetVideoType());

  CWmProfile* standard = Catalogue().FindCloseMatch(0, 131072, true, true);
  ASSERT_NE(nullptr, standard);
  CVideoWriterSetting wmv;
  wmv.SetSplitterType(kSplitterWindowsMedia);
  // The monitor moves from one setting straight to the next, with no unbinding in between. The
  // setting has no profile name yet, so binding supplies the standard one.
  monitor.SetSetting(&wmv);
  EXPECT_STREQ(standard->GetName(), wmv.GetProfile());
  wmv.SetProfile("Mine");
  wmv.SetSplitterType(kSplitterAvi);
  wmv.SetSplitterType(kSplitterWindowsMedia);
  // A profile name that is already set survives a change to AVI and back.
  EXPECT_STREQ("Mine", wmv.GetProfile());

  // Other containers change nothing, the audio format included.
  CVideoWriterSetting other;
  other.SetSplitterType(kSplitterQuickTime);
  other.SetAudioType(kAudioTrueSpeech);
  other.SetSampleRate(12345);
  other.SetVideoType(static_cast<EVideoType>(99));
  monitor.SetSetting(&other);
  EXPECT_EQ(kAudioTrueSpeech, other.GetAudioType());
  EXPECT_EQ(12345u, other.GetSampleRate());
  EXPECT_EQ(static_cast<EVideoType>(99), other.GetVideoType());
  monitor.SetSetting(nullptr);
}

}  // namespace
