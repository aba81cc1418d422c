// The multimedia timer resolution that a thread asks for while it paces itself.
#pragma once

#include "win_mmsystem.h"

#define TIMERR_NOERROR 0
#define TIMERR_NOCANDO 97

// Linux timers resolve far below a millisecond; what a period asks for is that the calling
// thread's sleeps end on time, so while any period is held the thread's timer slack is the
// least the system allows. A period of 0, or an end without its beginning, is refused.
MMRESULT timeBeginPeriod(UINT period);
MMRESULT timeEndPeriod(UINT period);
