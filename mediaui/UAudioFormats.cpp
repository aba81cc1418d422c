/*
 * Finds which audio formats a compressor can write, offers them in combo boxes and radio buttons,
 * and fits a wanted format to them. The functions that fill a list append without clearing it, and
 * those that select an item look for the same UMediaTexts text the list was filled with, so a list
 * has to be filled first. The functions that fit a format settle one field each and build on the
 * earlier results: rate, channels, bits, then bit rate. The only shared state is the catalogue in
 * CDirectShowSystem::sSystem, which may be null.
 */
#include "UAudioFormats.h"

#include "CAudioCompressor.h"
#include "CDirectShowSystem.h"
#include "UComboUtils.h"
#include "UMediaTexts.h"
#include "UWindowsUtils.h"

namespace {

// The resolution the compressor's formats for a wanted one are listed with: compressed
// formats without a resolution of their own (0 bits) are written at any wanted one.
unsigned short ListedBitsPerSample(const CAudioCompressor& compressor, unsigned long rate, unsigned short channels,
                                   unsigned short bits)
{
  // For example, 16 bits wanted from a compressor that has only 0-bit formats at this rate and
  // channel count gives 0, and the search then finds those formats.
  return compressor.HasSetting(rate, channels, bits) ? bits : 0;
}

} // namespace

CAudioCompressor* UAudioFormats::FindAcmWrapper()
{
  CDirectShowSystem* catalogue = CDirectShowSystem::sSystem;
  return catalogue ? catalogue->FindAudioCompressor("ACM Wrapper") : nullptr;
}

// The type plays no part for WAV files, where the wrapper does the writing.
CAudioCompressor* UAudioFormats::FindWriterCompressor(ESplitterType container, EAudioType type)
{
  CDirectShowSystem* catalogue = CDirectShowSystem::sSystem;
  if (!catalogue)
    return nullptr;
  switch (container) {
  case kSplitterWav:
    return FindAcmWrapper();
  case kSplitterMp3:
  case kSplitterAvi:
    return catalogue->FindAudioCompressor(type);
  default:
    return nullptr;
  }
}

void UAudioFormats::AddSampleRates(CComboBox& combo, CAudioCompressor* wrapper, CAudioCompressor* compressor)
{
  if (!wrapper)
    return;
  for (unsigned long rate : UMediaTexts::kOfferedSampleRates) {
    // With a compressor both must agree: the wrapper has to reach the rate by conversion and the
    // compressor has to write it. A rate only one of them supports is left out.
    bool offered = compressor ? wrapper->HasCompatibleSetting(rate) && compressor->HasSetting(rate)
                              : wrapper->HasSetting(rate);
    if (offered)
      combo.AddString(UMediaTexts::GetSampleRateText(rate));
  }
}

void UAudioFormats::EnableChannelChoices(CButton& stereo, CButton& mono, bool bound, CAudioCompressor* compressor,
                                         unsigned long rate)
{
  // The tests run from left to right, so the compressor is not asked when nothing is bound and is
  // not touched when null.
  stereo.EnableWindow(bound && (!compressor || compressor->HasSetting(rate, 2)));
  mono.EnableWindow(bound && (!compressor || compressor->HasSetting(rate, 1)));
}

// Only 8 and 16 are offered. A compressor with nothing but 0-bit formats therefore leaves the list
// empty, which makes ShowBitsPerSample hide it.
void UAudioFormats::AddBitsPerSample(CComboBox& combo, const CAudioCompressor& compressor, unsigned long rate,
                                     unsigned short channels)
{
  for (unsigned short bits : {8, 16})
    if (compressor.HasSetting(rate, channels, bits))
      combo.AddString(UMediaTexts::GetBitsPerSampleText(bits));
}

void UAudioFormats::AddBitrates(CComboBox& combo, const CAudioCompressor& compressor, unsigned long rate,
                                unsigned short channels, unsigned short bits)
{
  CPointerList settings;
  compressor.CollectSettings(rate, channels, ListedBitsPerSample(compressor, rate, channels, bits), settings);
  // The list holds untyped pointers, so the cast relies on CollectSettings adding nothing but
  // CAudioCompressorSetting objects.
  for (int i = 0; i < settings.GetItemCount(); ++i)
    AddBitrate(combo, static_cast<CAudioCompressorSetting*>(settings.GetAt(i))->GetBitrate());
}

void UAudioFormats::AddBitrate(CComboBox& combo, unsigned long bitrate)
{
  int index = combo.AddString(UMediaTexts::GetBitrateText(bitrate));
  // AddString returns a negative value on failure. Its result is used as the index because a
  // sorted combo may insert the item anywhere.
  if (index >= 0)
    combo.SetItemData(index, bitrate);
}

void UAudioFormats::SelectSampleRate(CComboBox& combo, unsigned long rate)
{
  UComboUtils::SelectExact(combo, UMediaTexts::GetSampleRateText(rate));
}

void UAudioFormats::CheckChannels(CButton& stereo, CButton& mono, unsigned short channels)
{
  // Any count other than 2 checks mono, so exactly one of the two is checked.
  stereo.SetCheck(channels == 2);
  mono.SetCheck(channels != 2);
}

// Call it after AddBitsPerSample, as the number of items decides whether the controls show. A size
// that is not listed, such as 0, leaves no selection.
void UAudioFormats::ShowBitsPerSample(CStatic* label, CComboBox& combo, unsigned short bits)
{
  bool listed = combo.GetCount() > 0;
  UWindowsUtils::ShowWindow(label, listed);
  UWindowsUtils::ShowWindow(&combo, listed);
  if (!listed)
    return;
  UComboUtils::SelectExact(combo, UMediaTexts::GetBitsPerSampleText(bits));
}

// Where equal bit rates are listed more than once, the first is selected.
void UAudioFormats::SelectBitrate(CComboBox& combo, unsigned long bitrate)
{
  UComboUtils::SelectExact(combo, UMediaTexts::GetBitrateText(bitrate));
}

// Reads the number stored by AddBitrate, so no text has to be parsed; without a selection the
// caller's value stays as it was.
bool UAudioFormats::GetSelectedBitrate(const CComboBox& combo, unsigned long& bitrate)
{
  int index = combo.GetCurSel();
  if (index < 0)
    return false;
  bitrate = static_cast<unsigned long>(combo.GetItemData(index));
  return true;
}

unsigned long UAudioFormats::SampleRateFor(CAudioCompressor& compressor, unsigned long rate)
{
  // Without a catalogue there is nothing to look up, so the rate comes back unchanged even if the
  // compressor does not write it.
  if (compressor.HasSetting(rate) || !CDirectShowSystem::sSystem)
    return rate;
  return CDirectShowSystem::sSystem->GetHighestSampleRate(&compressor);
}

unsigned short UAudioFormats::ChannelCountFor(const CAudioCompressor& compressor, unsigned long rate,
                                              unsigned short channels)
{
  if (compressor.HasSetting(rate, channels))
    return channels;
  // The other count is returned untested, so the rate should already come from SampleRateFor. 1
  // becomes 2, and anything else, such as 6, becomes 1.
  return channels == 1 ? 2 : 1;
}

unsigned short UAudioFormats::BitsPerSampleFor(const CAudioCompressor& compressor, unsigned long rate,
                                               unsigned short channels, unsigned short bits)
{
  if (compressor.HasSetting(rate, channels, bits))
    return bits;
  // The first match wins: 24 bits wanted from a compressor with 8 and 16 gives 16, and one with
  // only 0-bit formats gives 0.
  for (unsigned short candidate : {16, 8, 0, 1, 2, 4})
    if (compressor.HasSetting(rate, channels, candidate))
      return candidate;
  return 0;
}

unsigned long UAudioFormats::BitrateFor(const CAudioCompressor& compressor, unsigned long rate,
                                        unsigned short channels, unsigned short bits, unsigned long bitrate)
{
  if (compressor.HasSetting(rate, channels, bits, bitrate))
    return bitrate;
  return compressor.GetClosestBirate(rate, channels, bits, bitrate);
}
