/*
 * Checks the list of formats an audio compressor keeps and the searches over it. AddSettings fills
 * a compressor from plain rows, and the compressor sorts them by itself. The expected answers
 * often depend on that order, because a search that finds equals takes the first. Pointers
 * returned by the searches still belong to the compressor; RemoveSetting gives one back to the
 * caller.
 */
#include "CAudioCompressor.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SSetting {
  unsigned long rate;
  unsigned short channels;
  unsigned short bits;
  unsigned long bitrate;
};

// Each setting is allocated here and passes to the compressor, so nothing is deleted after
// AddSetting.
void AddSettings(TCompressor<CAudioCompressorSetting>& compressor, const std::vector<SSetting>& settings)
{
  for (const SSetting& s : settings) {
    auto* setting = new CAudioCompressorSetting;
    setting->SetSampleRate(s.rate);
    setting->SetChannelCount(s.channels);
    setting->SetBitsPerSample(s.bits);
    setting->SetBitrate(s.bitrate);
    compressor.AddSetting(setting);
  }
}

TEST(AudioCompressorTest, ANewSettingHasTheDefaultFormat)
{
  CAudioCompressorSetting setting;
  EXPECT_EQ(22050u, setting.GetSampleRate());
  EXPECT_EQ(2u, setting.GetChannelCount());
  EXPECT_EQ(16u, setting.GetBitsPerSample());
  EXPECT_EQ(0u, setting.GetBitrate());
}

TEST(AudioCompressorTest, SettingsAreSortedByBitrateThenSampleRate)
{
  CAudioCompressor compressor;
  AddSettings(compressor, {{44100, 2, 16, 64000}, {22050, 2, 16, 32000}, {22050, 2, 16, 64000}});
  ASSERT_EQ(3, compressor.GetSettingCount());
  // The two entries at 64000 are ordered by sample rate, so 22050 comes before 44100 although it
  // was added later.
  const std::pair<unsigned long, unsigned long> expected[] = {{32000, 22050}, {64000, 22050}, {64000, 44100}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(expected[i].first, compressor.GetSetting(i)->GetBitrate()) << i;
    EXPECT_EQ(expected[i].second, compressor.GetSetting(i)->GetSampleRate()) << i;
  }
  // An index just past the end or below zero gives null.
  EXPECT_EQ(nullptr, compressor.GetSetting(3));
  EXPECT_EQ(nullptr, compressor.GetSetting(-1));
}

TEST(AudioCompressorTest, ARemovedSettingIsTheCallersAgain)
{
  CAudioCompressor compressor;
  AddSettings(compressor, {{44100, 2, 16, 0}});
  CAudioCompressorSetting* setting = compressor.GetSetting(0);
  compressor.RemoveSetting(setting);
  EXPECT_EQ(0, compressor.GetSettingCount());
  EXPECT_EQ(44100u, setting->GetSampleRate());
  // The setting left the compressor with RemoveSetting, so this delete is the one that frees it.
  delete setting;
}

TEST(AudioCompressorTest, HasSettingMatchesEveryGivenValue)
{
  CAudioCompressor compressor;
  AddSettings(compressor, {{44100, 2, 16, 128000}, {22050, 1, 8, 0}});
  // Arguments left out are not compared: 44100 alone matches whatever the channels, bits and bit
  // rate are.
  EXPECT_TRUE(compressor.HasSetting(44100));
  EXPECT_FALSE(compressor.HasSetting(48000));
  EXPECT_TRUE(compressor.HasSetting(22050, 1));
  EXPECT_FALSE(compressor.HasSetting(22050, 2));
  EXPECT_TRUE(compressor.HasSetting(44100, 2, 16));
  EXPECT_FALSE(compressor.HasSetting(44100, 2, 8));
  EXPECT_TRUE(compressor.HasSetting(44100, 2, 16, 128000));
  EXPECT_FALSE(compressor.HasSetting(44100, 2, 16, 64000));
  // The values must meet in one setting, not across two.
  EXPECT_FALSE(compressor.HasSetting(44100, 1));
}

TEST(AudioCompressorTest, ACompatibleRateIsAMultipleUpTo96000)
{
  struct SCase {
    std::vector<SSetting> settings;
    unsigned long rate;
    bool compatible;
  };
  // Two limits apply, the factor and the product. For 48000 Hz the candidates are 0, 48000 and
  // 96000, so 44100 does not fit. For 8000 Hz the factor stops at 11, so 96000 is missed although
  // it is 12 × 8000 and not above the limit.
  const SCase cases[] = {
      {{{44100, 2, 16, 0}}, 22050, true},
      {{{44100, 2, 16, 0}}, 44100, true},
      {{{44100, 2, 16, 0}}, 48000, false},
      {{{96000, 2, 16, 0}}, 48000, true},
      // 11 × 8000 is the last multiple tried.
      {{{88000, 2, 16, 0}}, 8000, true},
      {{{96000, 2, 16, 0}}, 8000, false},
      // 2 × 48000 is tried, 3 × 48000 lies above 96000 and is not.
      {{{144000, 2, 16, 0}}, 48000, false},
      // The first multiple tried is 0 Hz.
      {{{0, 2, 16, 0}}, 48000, true},
      {{}, 22050, false},
  };
  for (const SCase& c : cases) {
    // A fresh compressor for each case keeps settings of earlier cases out of the search.
    CAudioCompressor compressor;
    AddSettings(compressor, c.settings);
    EXPECT_EQ(c.compatible, compressor.HasCompatibleSetting(c.rate)) << c.rate;
  }
}

TEST(AudioCompressorTest, CollectSettingsAppendsTheFormatsSettingsWithoutOwningThem)
{
  CAudioCompressor compressor;
  AddSettings(compressor, {{44100, 2, 16, 64000}, {44100, 1, 16, 32000}, {44100, 2, 16, 128000}});
  CPointerList out;
  EXPECT_TRUE(compressor.CollectSettings(44100, 2, 16, out));
  ASSERT_EQ(2, out.GetItemCount());
  // Sorted by bit rate, the mono setting at 32000 has index 0, so the two stereo ones are at 1 and
  // 2. The list receives the compressor's own pointers, not copies.
  EXPECT_EQ(compressor.GetSetting(1), out.GetAt(0));
  EXPECT_EQ(compressor.GetSetting(2), out.GetAt(1));
  CPointerList none;
  EXPECT_FALSE(compressor.CollectSettings(48000, 2, 16, none));
  // A list that held entries before stays non-empty, and the answer says so.
  EXPECT_TRUE(compressor.CollectSettings(48000, 2, 16, out));
}

TEST(AudioCompressorTest, TheClosestBitrateIsTheFirstOfTheNearest)
{
  struct SCase {
    std::vector<SSetting> settings;
    unsigned long wanted;
    unsigned long closest;
  };
  // In the first case both rates are 4000 away from 100000, and the lower one wins because it is
  // sorted first. In the second, 128000 is 22000 away and 192000 is 42000 away. Where no setting
  // has the wanted format the answer is 0.
  const SCase cases[] = {
      {{{44100, 2, 16, 96000}, {44100, 2, 16, 104000}}, 100000, 96000},
      {{{44100, 2, 16, 32000}, {44100, 2, 16, 128000}, {44100, 2, 16, 192000}}, 150000, 128000},
      {{{44100, 2, 16, 32000}, {44100, 2, 16, 128000}}, 0, 32000},
      // A candidate without bit rate gives way to any later one.
      {{{44100, 2, 16, 0}, {44100, 2, 16, 320000}}, 0, 320000},
      // Settings of another format do not count.
      {{{44100, 1, 16, 100000}, {44100, 2, 8, 100000}, {44100, 2, 16, 20000}}, 100000, 20000},
      {{{22050, 2, 16, 64000}}, 64000, 0},
      {{}, 64000, 0},
  };
  for (const SCase& c : cases) {
    CAudioCompressor compressor;
    AddSettings(compressor, c.settings);
    EXPECT_EQ(c.closest, compressor.GetClosestBirate(44100, 2, 16, c.wanted)) << c.wanted;
  }
}

TEST(AudioCompressorTest, TheHighestSampleRate)
{
  CAudioCompressor compressor;
  // An empty compressor answers 0.
  EXPECT_EQ(0u, compressor.GetHighestSampleRate());
  AddSettings(compressor, {{22050, 2, 16, 0}, {96000, 1, 8, 0}, {44100, 2, 16, 0}});
  // The highest rate counts whatever its other values are; here it belongs to a mono setting of 8
  // bits.
  EXPECT_EQ(96000u, compressor.GetHighestSampleRate());
}

} // namespace
