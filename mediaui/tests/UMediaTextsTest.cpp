/*
 * Tests the conversions between media values and the texts shown for them, in both directions.
 * Ratios and frame rates fall back to a plain number when no preset fits, while sample rates and
 * sample sizes are matched against fixed names and give an empty text or 0 otherwise. Picture
 * sizes are parsed with a range check and report failure separately from the value.
 */
#include "UMediaTexts.h"

#include "CImageInfo.h"

#include <gtest/gtest.h>


namespace {

TEST(MediaTextsTest, AspectRatiosShowPresetNamesElseTwoDecimals)
{
  struct SCase {
    double ratio;
    const char* text;
  };
  // A value near a preset is not taken for it: 1.3333 shows as "1.33", not as the 4 x 3 name.
  const SCase cases[] = {
      {CImageInfo::kRatio4x3, "4 x 3 - TV"}, {CImageInfo::kRatio16x9, "16 x 9 - Wide"}, {2.11, "2.11"},
      {2.35, "2.35"},   {1.5, "1.50"},        {1.85, "1.85"},    {1.3333, "1.33"}, {0.0, "0.00"},
  };
  for (const SCase& c : cases)
    EXPECT_STREQ(c.text, UMediaTexts::GetAspectRatioText(c.ratio)) << c.ratio;
}

TEST(MediaTextsTest, AspectRatioTextsGiveExactPresetsElseTheirNumber)
{
  struct SCase {
    const char* text;
    double ratio;
  };
  // Compared with EXPECT_EQ, so a preset name must give back the very same double as its constant.
  // A near miss such as "4 x 3" is no preset and yields its leading 4, not 1.33.
  const SCase cases[] = {
      {"4 x 3 - TV", CImageInfo::kRatio4x3},
      {"16 x 9 - Wide", CImageInfo::kRatio16x9},
      {"2.11", 2.11},
      {"2.35", 2.35},
      // Names match whole and with their case; anything else reads its leading number.
      {"4 x 3 - tv", 4.0},
      {"4 x 3", 4.0},
      {"1.85", 1.85},
      {"wide", 0.0},
      {"", 0.0},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(c.ratio, UMediaTexts::GetAspectRatio(c.text)) << c.text;
  EXPECT_EQ(0.0, UMediaTexts::GetAspectRatio(nullptr));
}

TEST(MediaTextsTest, FrameRatesShowPresetNamesElseTwoDecimals)
{
  struct SCase {
    double rate;
    const char* text;
  };
  // 30.0 stays a number although 29.97 has a name, and 23.976 rounds to "23.98" instead of
  // becoming the film preset.
  const SCase cases[] = {
      {24.0, "24 fps - Film"}, {25.0, "25 fps - PAL"}, {29.97, "29.97 fps - NTSC"}, {12.0, "12.00"},
      {30.0, "30.00"},         {23.976, "23.98"},      {0.0, "0.00"},
  };
  for (const SCase& c : cases)
    EXPECT_STREQ(c.text, UMediaTexts::GetFrameRateText(c.rate)) << c.rate;

  struct SRead {
    const char* text;
    double rate;
  };
  const SRead reads[] = {
      {"29.97 fps - NTSC", 29.97}, {"24 fps - Film", 24.0}, {"15.00", 15.0}, {"30", 30.0},
      {"15", 15.0},                {"fast", 0.0},           {"", 0.0},
  };
  for (const SRead& r : reads)
    EXPECT_EQ(r.rate, UMediaTexts::GetFrameRate(r.text)) << r.text;
}

TEST(MediaTextsTest, SampleRatesHaveTheTablesNamesBothWays)
{
  struct SCase {
    unsigned long rate;
    const char* text;
  };
  const SCase cases[] = {
      {8000, "8 khz - Poor"},   {11025, "11.025 khz - Low"},      {12000, "12 khz"},
      {16000, "16 khz"},        {22050, "22.05 khz - Medium"},    {24000, "24 khz"},
      {32000, "32 khz"},        {44100, "44.1 khz - CD Quality"}, {48000, "48 khz - DVD Quality"},
  };
  for (const SCase& c : cases) {
    EXPECT_STREQ(c.text, UMediaTexts::GetSampleRateText(c.rate)) << c.rate;
    EXPECT_EQ(c.rate, UMediaTexts::GetSampleRate(c.text)) << c.text;
  }
  EXPECT_STREQ("", UMediaTexts::GetSampleRateText(96000));
  // Unlike ratios and frame rates, there is no fallback to the leading number: wrong case or a
  // shortened name gives 0, not 8.
  EXPECT_EQ(0u, UMediaTexts::GetSampleRate("8 KHZ - POOR"));
  EXPECT_EQ(0u, UMediaTexts::GetSampleRate("8 khz"));
  // The choices are the table without 12000, in order.
  const unsigned long offered[] = {8000, 11025, 16000, 22050, 24000, 32000, 44100, 48000};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(offered[i], UMediaTexts::kOfferedSampleRates[i]) << i;
}

TEST(MediaTextsTest, SampleSizesAndBitRates)
{
  EXPECT_STREQ("8 bits - Low", UMediaTexts::GetBitsPerSampleText(8));
  EXPECT_STREQ("16 bits - Normal", UMediaTexts::GetBitsPerSampleText(16));
  EXPECT_STREQ("", UMediaTexts::GetBitsPerSampleText(24));
  EXPECT_EQ(8u, UMediaTexts::GetBitsPerSample("8 bits - Low"));
  EXPECT_EQ(16u, UMediaTexts::GetBitsPerSample("16 bits - Normal"));
  EXPECT_EQ(0u, UMediaTexts::GetBitsPerSample("16 bits"));

  struct SCase {
    unsigned long bitrate;
    const char* text;
  };
  // The rate is divided by 1000 and rounded to one decimal. The largest 32-bit value, 4294967295,
  // gives 4294967.295 and so "4294967.3".
  const SCase cases[] = {
      {128000, "128.0 kb/sec"}, {64000, "64.0 kb/sec"}, {0, "0.0 kb/sec"},
      {4294967295ul, "4294967.3 kb/sec"},
  };
  for (const SCase& c : cases)
    EXPECT_STREQ(c.text, UMediaTexts::GetBitrateText(c.bitrate)) << c.bitrate;
}

}  // namespace

namespace {

TEST(MediaTextsTest, SizesReadTheLeadingNumberAndRefuseWhatASideCannotBe)
{
  struct SCase {
    const char* text;
    bool read;
    unsigned short size;
  };
  const SCase cases[] = {
      {"640", true, 640},     {" 480 px", true, 480},  {"0", true, 0},           {"letters", true, 0},
      {"", true, 0},          {"65535", true, 65535},  {"65536", false, 0},      {"70000", false, 0},
      {"-1", false, 0},       {"99999999999999999999", false, 0},
  };
  for (const SCase& c : cases) {
    // The 7 is a marker: a refused text must leave the caller's value untouched. 65535 is the most
    // an unsigned short holds; 65536 has to be refused, since a plain conversion would wrap it to
    // 0.
    unsigned short size = 7;
    EXPECT_EQ(c.read, UMediaTexts::GetSize(c.text, size)) << c.text;
    EXPECT_EQ(c.read ? c.size : 7, size) << c.text;
  }
}

}  // namespace
