#include "win_timeperiod.h"

#include <map>
#include <mutex>
#include <sys/prctl.h>

namespace {

std::mutex sLock;
std::map<UINT, int> sPeriods;
// The periods begun on this thread and not yet ended.
thread_local int tHeld = 0;

} // namespace

MMRESULT timeBeginPeriod(UINT period)
{
  if (period == 0)
    return TIMERR_NOCANDO;
  {
    std::lock_guard guard(sLock);
    ++sPeriods[period];
  }
  if (tHeld++ == 0)
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  return TIMERR_NOERROR;
}

MMRESULT timeEndPeriod(UINT period)
{
  {
    std::lock_guard guard(sLock);
    auto held = sPeriods.find(period);
    if (held == sPeriods.end())
      return TIMERR_NOCANDO;
    if (--held->second == 0)
      sPeriods.erase(held);
  }
  // A slack of 0 gives the thread its default back.
  if (tHeld > 0 && --tHeld == 0)
    prctl(PR_SET_TIMERSLACK, 0UL, 0UL, 0UL, 0UL);
  return TIMERR_NOERROR;
}
