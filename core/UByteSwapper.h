// Byte reversal for the stream's big-endian integers. A long is a 32-bit Windows long
// here: its low four bytes are reversed and the result is sign-extended.
#pragma once

class UByteSwapper {
public:
  static short SwapData(short value);
  static unsigned short SwapData(unsigned short value);
  static long SwapData(long value);
  static unsigned long SwapData(unsigned long value);

  static void Swap(short& value);
  static void Swap(unsigned short& value);
  static void Swap(long& value);
  static void Swap(unsigned long& value);
  static void Swap(float& value);
  static void Swap(double& value);
};
