// How far apart two bit rates are when choosing the nearest: the difference of the values
// taken as signed 32-bit numbers, computed wide so that it cannot overflow.
#pragma once

#include <cstdint>
#include <cstdlib>

inline int64_t BitrateDistance(unsigned long a, unsigned long b)
{
  return std::llabs(int64_t(int32_t(uint32_t(a))) - int64_t(int32_t(uint32_t(b))));
}
