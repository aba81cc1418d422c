// Rounding as the system does it everywhere: x + 0.5, truncated toward zero.
#pragma once

#include <cstdint>

class UMathUtils {
public:
  static int64_t Round64(double x) { return static_cast<int64_t>(x + 0.5); }
  static long Round(double x) { return static_cast<long>(x + 0.5); }
};
