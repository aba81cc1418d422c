/*
 * Translates media values to display texts and back by searching small constant tables for the
 * first match. Aspect ratios and frame rates also accept values outside their tables, written with
 * two decimals and read as plain numbers, whereas sample rates and sample sizes know only their
 * table entries. The combo fillers use the same tables and text functions as the readers, so an
 * item chosen from a list reads back as its exact value.
 */
#include "UMediaTexts.h"

#include "CImageInfo.h"

#include <cstdlib>
#include <cstring>

namespace {

struct SAspectRatioPreset {
  double ratio;
  const char* text;
};

const SAspectRatioPreset kAspectRatios[] = {
    {CImageInfo::kRatio4x3, "4 x 3 - TV"},
    {CImageInfo::kRatio16x9, "16 x 9 - Wide"},
    {2.11, "2.11"},
    {2.35, "2.35"},
};

struct SFrameRateName {
  double rate;
  const char* text;
};

const SFrameRateName kFrameRateNames[] = {
    {24.0, "24 fps - Film"},
    {25.0, "25 fps - PAL"},
    {29.97, "29.97 fps - NTSC"},
};

// Rates without a name are listed as numbers, so 12.0 appears as "12.00" and 30.0 as "30.00".
const double kFrameRates[] = {12.0, 15.0, 24.0, 25.0, 29.97, 30.0, 50.0, 60.0};

struct SSampleRateName {
  unsigned long rate;
  const char* text;
};

const SSampleRateName kSampleRates[] = {
    {8000, "8 khz - Poor"},
    {11025, "11.025 khz - Low"},
    {12000, "12 khz"},
    {16000, "16 khz"},
    {22050, "22.05 khz - Medium"},
    {24000, "24 khz"},
    {32000, "32 khz"},
    {44100, "44.1 khz - CD Quality"},
    {48000, "48 khz - DVD Quality"},
};

struct SBitsName {
  unsigned short bits;
  const char* text;
};

const SBitsName kBitsPerSample[] = {
    {8, "8 bits - Low"},
    {16, "16 bits - Normal"},
};

CString TwoDecimals(double value)
{
  CString text;
  text.Format("%.2f", value);
  return text;
}

// A null first text matches nothing; the second must not be null.
bool Same(const char* a, const char* b)
{
  return a && std::strcmp(a, b) == 0;
}

}  // namespace

const unsigned long UMediaTexts::kOfferedSampleRates[8] = {8000, 11025, 16000, 22050, 24000, 32000, 44100, 48000};

CString UMediaTexts::GetAspectRatioText(double ratio)
{
  // The comparison is exact: 2.350001 misses the preset, though its two decimals also read "2.35".
  for (const SAspectRatioPreset& preset : kAspectRatios)
    if (preset.ratio == ratio)
      return preset.text;
  return TwoDecimals(ratio);
}

double UMediaTexts::GetAspectRatio(const char* text)
{
  // Names must be tried before the number, since the leading number of "16 x 9 - Wide" is 16, not
  // the ratio.
  for (const SAspectRatioPreset& preset : kAspectRatios)
    if (Same(text, preset.text))
      return preset.ratio;
  return text ? std::atof(text) : 0.0;
}

void UMediaTexts::FillAspectRatios(CComboBox* combo)
{
  if (!combo)
    return;
  combo->ResetContent();
  for (const SAspectRatioPreset& preset : kAspectRatios)
    combo->AddString(preset.text);
}

CString UMediaTexts::GetFrameRateText(double rate)
{
  for (const SFrameRateName& name : kFrameRateNames)
    if (name.rate == rate)
      return name.text;
  return TwoDecimals(rate);
}

double UMediaTexts::GetFrameRate(const char* text)
{
  // Comparing with the generated text covers named and unnamed rates alike. A typed "23.976"
  // matches none and is read as 23.976, though it would be shown as "23.98".
  for (double rate : kFrameRates)
    if (Same(text, GetFrameRateText(rate)))
      return rate;
  return text ? std::atof(text) : 0.0;
}

void UMediaTexts::FillFrameRates(CComboBox* combo)
{
  if (!combo)
    return;
  combo->ResetContent();
  for (double rate : kFrameRates)
    combo->AddString(GetFrameRateText(rate));
}

CString UMediaTexts::GetSampleRateText(unsigned long rate)
{
  for (const SSampleRateName& name : kSampleRates)
    if (name.rate == rate)
      return name.text;
  return CString();
}

unsigned long UMediaTexts::GetSampleRate(const char* text)
{
  for (const SSampleRateName& name : kSampleRates)
    if (Same(text, name.text))
      return name.rate;
  return 0;
}

CString UMediaTexts::GetBitsPerSampleText(unsigned short bits)
{
  for (const SBitsName& name : kBitsPerSample)
    if (name.bits == bits)
      return name.text;
  return CString();
}

unsigned short UMediaTexts::GetBitsPerSample(const char* text)
{
  for (const SBitsName& name : kBitsPerSample)
    if (Same(text, name.text))
      return name.bits;
  return 0;
}

bool UMediaTexts::GetSize(const char* text, unsigned short& size)
{
  // "720p" gives 720 and a text without digits 0. For "-1" or "70000" the caller's size stays
  // untouched; a number too large for a long is clamped by strtol and so is refused too.
  long value = text ? std::strtol(text, nullptr, 10) : 0;
  if (value < 0 || value > 65535)
    return false;
  size = static_cast<unsigned short>(value);
  return true;
}

CString UMediaTexts::GetSizeText(unsigned short size)
{
  CString text;
  text.Format("%d", int(size));
  return text;
}

CString UMediaTexts::GetBitrateText(unsigned long bitrate)
{
  CString text;
  // The bit rate is in bits per second: 705600 becomes "705.6 kb/sec".
  text.Format("%.1f kb/sec", double(bitrate) * 0.001);
  return text;
}
