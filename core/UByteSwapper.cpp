/*
 * Reverses the byte order of a number: the Swap overloads do it in place, and the SwapData
 * overloads run Swap on their by-value parameter and return it, leaving the caller's variable as
 * it was.
 */
#include "UByteSwapper.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

template <typename T>
void ReverseBytes(T& value)
{
  unsigned char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  std::reverse(bytes, bytes + sizeof(T));
  std::memcpy(&value, bytes, sizeof(T));
}

}  // namespace

short UByteSwapper::SwapData(short value)
{
  Swap(value);
  return value;
}

unsigned short UByteSwapper::SwapData(unsigned short value)
{
  Swap(value);
  return value;
}

long UByteSwapper::SwapData(long value)
{
  Swap(value);
  return value;
}

unsigned long UByteSwapper::SwapData(unsigned long value)
{
  Swap(value);
  return value;
}

void UByteSwapper::Swap(short& value)
{
  ReverseBytes(value);
}

void UByteSwapper::Swap(unsigned short& value)
{
  ReverseBytes(value);
}

void UByteSwapper::Swap(long& value)
{
  auto low = uint32_t(value);
  ReverseBytes(low);
  // Going through int32_t carries bit 31 upwards where long has 64 bits: 0x80 becomes 0x80000000,
  // a negative value.
  value = long(int32_t(low));
}

void UByteSwapper::Swap(unsigned long& value)
{
  auto low = uint32_t(value);
  ReverseBytes(low);
  // Zero-extends instead, so 0x80 stays positive here.
  value = low;
}

void UByteSwapper::Swap(float& value)
{
  ReverseBytes(value);
}

void UByteSwapper::Swap(double& value)
{
  ReverseBytes(value);
}
