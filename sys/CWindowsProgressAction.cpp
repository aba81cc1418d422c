/*
 * StartProgress sets the clock's origin and must run before the first estimate. GetEstimateTime
 * then scales the elapsed time by the share of work left and keeps the text in the object,
 * returning the same text until more than a second has passed.
 */
#include "CWindowsProgressAction.h"

#include <cstdio>

namespace {

const char* Unit(unsigned long count, const char* one, const char* many)
{
  return count > 1 ? many : one;
}

} // namespace

CWindowsProgressAction::CWindowsProgressAction(TickSource ticks) : mTicks(ticks) {}

void CWindowsProgressAction::StartProgress()
{
  mStart = mLastUpdate = mTicks();
  mEstimate[0] = 0;
}

char* CWindowsProgressAction::GetEstimateTime()
{
  DWORD now = mTicks();
  // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to 0x00000100
  // is 512 ms.
  if (DWORD(now - mLastUpdate) <= 1000)
    return mEstimate;
  mLastUpdate = now;
  double elapsed = DWORD(now - mStart) / 1000;
  double progress = GetProgress();
  mEstimate[0] = 0;
  if (progress < 0.01 || progress > 0.99)
    return mEstimate;
  // After 30 s at 25 %, 30 / 0.25 * 0.75 gives 90, shown as 1 minute 30 seconds. The range check
  // above keeps the divisor from zero.
  auto left = static_cast<unsigned long>(elapsed / progress * (1 - progress) + 0.5);
  if (left == 0)
    return mEstimate;
  unsigned long hours = left / 3600;
  unsigned long minutes = left % 3600 / 60;
  unsigned long seconds = left % 60;
  const char* hourUnit = Unit(hours, "hour", "hours");
  const char* minuteUnit = Unit(minutes, "minute", "minutes");
  const char* secondUnit = Unit(seconds, "second", "seconds");
  if (hours > 0)
    std::snprintf(mEstimate, sizeof mEstimate, "Estimated time left: %d %s %d %s %d %s", int(hours), hourUnit,
                  int(minutes), minuteUnit, int(seconds), secondUnit);
  else if (minutes > 0)
    std::snprintf(mEstimate, sizeof mEstimate, "Estimated time left: %d %s %d %s", int(minutes), minuteUnit,
                  int(seconds), secondUnit);
  else
    std::snprintf(mEstimate, sizeof mEstimate, "Estimated time left: %d %s", int(seconds), secondUnit);
  return mEstimate;
}
