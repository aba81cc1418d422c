// The test program's application object and a plain frame as its main window, for the
// classes that put timers and boxes on the main window.
#pragma once

#include "CPlainFrame.h"

#include <functional>

class TestApplication {
public:
  // Creates the main frame once (400 by 300 client pixels, shown) and answers it.
  static CFrameWnd* MainFrame();
  // Runs the event loop until the condition holds or the time is up; answers the condition.
  static bool RunUntil(const std::function<bool()>& condition, int milliseconds = 5000);
};
