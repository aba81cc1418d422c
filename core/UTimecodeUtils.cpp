/*
 * Splits a time into whole hours, minutes, seconds and frames and prints them as padded fields;
 * 3725.5 seconds gives 01:02:05.15.
 */
#include "UTimecodeUtils.h"

#include <cmath>
#include <cstdio>

namespace {

void TwoDigits(unsigned short value, char* out, size_t size)
{
  std::snprintf(out, size, value < 10 ? "0%d" : "%d", value);
}

}  // namespace

void UTimecodeUtils::FormatTimecode(unsigned short hours, unsigned short minutes, unsigned short seconds,
                                    unsigned short frames, bool dot, char* out)
{
  char h[8], m[8], s[8], f[8];
  TwoDigits(hours, h, sizeof h);
  TwoDigits(minutes, m, sizeof m);
  TwoDigits(seconds, s, sizeof s);
  TwoDigits(frames, f, sizeof f);
  std::sprintf(out, dot ? "%s:%s:%s.%s" : "%s:%s:%s,%s", h, m, s, f);
}

void UTimecodeUtils::Format(double seconds, char* out)
{
  const double kLast = 100.0 * 3600 - 1.0 / 30;
  // Written as a negated test so that NaN, for which the comparison is false, becomes 0 too.
  if (!(seconds > 0))
    seconds = 0;
  if (seconds > kLast)
    seconds = kLast;
  auto whole = static_cast<unsigned long>(seconds);
  unsigned long hours = whole / 3600;
  unsigned long minutes = (whole - hours * 3600) / 60;
  // The fraction is cut down to a whole frame, not rounded, so it stays at 29 or less.
  auto frames = static_cast<unsigned short>((seconds - std::floor(seconds)) * 30);
  FormatTimecode(static_cast<unsigned short>(hours), static_cast<unsigned short>(minutes),
                 static_cast<unsigned short>(whole % 60), frames, true, out);
}
