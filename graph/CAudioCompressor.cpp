/*
 * Searches a compressor's list of settings for those that fit a requested format. The yes-or-no
 * queries and CollectSettings describe the request as an SWanted, leaving out the fields they do
 * not care about, and test the settings one by one. GetClosestBirate filters the same way and then
 * compares bit rates among the matches. The constructor sets the sort order, which the searches do
 * not need for finding a match, though it decides which of two equally near bit rates wins.
 */
#include "CAudioCompressor.h"

#include "UBitrate.h"

#include <optional>

namespace {

// Settings that differ only in channels or sample size compare as equal. The values are compared
// and not subtracted, because an unsigned difference would wrap around.
int CompareSettings(const void* item, const void* newItem)
{
  auto* a = static_cast<const CAudioCompressorSetting*>(item);
  auto* b = static_cast<const CAudioCompressorSetting*>(newItem);
  if (a->GetBitrate() != b->GetBitrate())
    return a->GetBitrate() < b->GetBitrate() ? -1 : 1;
  if (a->GetSampleRate() != b->GetSampleRate())
    return a->GetSampleRate() < b->GetSampleRate() ? -1 : 1;
  return 0;
}

// The values a query asks for; an absent one matches every setting.
struct SWanted {
  unsigned long rate;
  std::optional<unsigned short> channels;
  std::optional<unsigned short> bits;
  std::optional<unsigned long> bitrate;

  // Absent is not the same as zero: a bit rate given as 0 matches only settings whose bit rate is
  // 0, while an absent one matches them all.
  bool Matches(const CAudioCompressorSetting* setting) const
  {
    return setting->GetSampleRate() == rate && (!channels || setting->GetChannelCount() == *channels) &&
           (!bits || setting->GetBitsPerSample() == *bits) && (!bitrate || setting->GetBitrate() == *bitrate);
  }
};

bool AnyMatches(const CAudioCompressor& compressor, const SWanted& wanted)
{
  for (int i = 0; i < compressor.GetSettingCount(); ++i)
    if (wanted.Matches(compressor.GetSetting(i)))
      return true;
  return false;
}

constexpr unsigned long kHighestCompatibleRate = 96000;
constexpr unsigned long kCompatibleMultiples = 12;

} // namespace

CAudioCompressor::CAudioCompressor()
{
  mSettings.SetCompareFunction(CompareSettings);
}

bool CAudioCompressor::HasSetting(unsigned long rate) const
{
  return AnyMatches(*this, {rate, {}, {}, {}});
}

bool CAudioCompressor::HasSetting(unsigned long rate, unsigned short channels) const
{
  return AnyMatches(*this, {rate, channels, {}, {}});
}

bool CAudioCompressor::HasSetting(unsigned long rate, unsigned short channels, unsigned short bits) const
{
  return AnyMatches(*this, {rate, channels, bits, {}});
}

bool CAudioCompressor::HasSetting(unsigned long rate, unsigned short channels, unsigned short bits,
                                  unsigned long bitrate) const
{
  return AnyMatches(*this, {rate, channels, bits, bitrate});
}

bool CAudioCompressor::HasCompatibleSetting(unsigned long rate) const
{
  // The limit applies to the multiple, not to the rate asked for: with 11025 the largest one
  // looked up is 88200, as the next, 99225, is above 96000.
  for (unsigned long k = 0; k < kCompatibleMultiples; ++k)
    if (k * rate <= kHighestCompatibleRate && HasSetting(k * rate))
      return true;
  return false;
}

bool CAudioCompressor::CollectSettings(unsigned long rate, unsigned short channels, unsigned short bits,
                                       CPointerList& out) const
{
  SWanted wanted{rate, channels, bits, {}};
  for (int i = 0; i < GetSettingCount(); ++i)
    if (wanted.Matches(GetSetting(i)))
      out.Add(GetSetting(i));
  // The whole list is counted, so items the caller had put in beforehand also make the result
  // true.
  return out.GetItemCount() > 0;
}

unsigned long CAudioCompressor::GetClosestBirate(unsigned long rate, unsigned short channels, unsigned short bits,
                                                 unsigned long wanted) const
{
  SWanted format{rate, channels, bits, {}};
  const CAudioCompressorSetting* candidate = nullptr;
  for (int i = 0; i < GetSettingCount(); ++i) {
    const CAudioCompressorSetting* setting = GetSetting(i);
    // A candidate with bit rate 0 gives way to the next match, however far off that is. With 0 and
    // 128000 offered and 8000 wanted, 0 is taken first and then replaced by 128000. The strict
    // comparison keeps the earlier of two equally near settings.
    if (format.Matches(setting) &&
        (!candidate || candidate->GetBitrate() == 0 ||
         BitrateDistance(setting->GetBitrate(), wanted) < BitrateDistance(candidate->GetBitrate(), wanted)))
      candidate = setting;
  }
  // A result of 0 can also mean that the matching settings all have bit rate 0.
  return candidate ? candidate->GetBitrate() : 0;
}

unsigned long CAudioCompressor::GetHighestSampleRate() const
{
  unsigned long highest = 0;
  // All settings are checked because the list is sorted by bit rate first, so the last one need
  // not have the highest sample rate. An empty list gives 0.
  for (int i = 0; i < GetSettingCount(); ++i)
    if (GetSetting(i)->GetSampleRate() > highest)
      highest = GetSetting(i)->GetSampleRate();
  return highest;
}
