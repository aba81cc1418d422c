// Seconds as an hours:minutes:seconds.frames time code at 30 frames per second.
#pragma once

class UTimecodeUtils {
public:
  // Each number has at least two digits; dot chooses '.' or ',' before the frames.
  static void FormatTimecode(unsigned short hours, unsigned short minutes, unsigned short seconds,
                             unsigned short frames, bool dot, char* out);
  // The buffer holds 12 bytes: times are clamped to 0 .. 99:59:59.29.
  static void Format(double seconds, char* out);
};
