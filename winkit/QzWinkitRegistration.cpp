// What qzwinkit sets up when it loads: the timer list and the shared drawing objects.
#include "CTimer.h"
#include "UDrawingUtils.h"

CPointerList CTimer::sTimerList;

CFont UDrawingUtils::sFont;
CBrush UDrawingUtils::sBlackBrush;
CBrush UDrawingUtils::sLightYellowBrush;
bool UDrawingUtils::sInitialized = UDrawingUtils::Initialize();
