// Whether a modifier key is down now.
#pragma once

class UKeyUtils {
public:
  static bool IsControlDown();
  static bool IsShiftDown();
  static bool IsAltDown();
};
