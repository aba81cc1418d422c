/*
 * Process filters the luma samples of a YUV frame in the caller's memory and does nothing without
 * data or for another layout.
 */
#include "CNoiceReducer.h"

#include "UColorSpace.h"

void CNoiceReducer::Process()
{
  ProcessY();
  ProcessU();
  ProcessV();
}

// Top to bottom and left to right: the left and upper neighbours are processed values.
void CNoiceReducer::ProcessY()
{
  if (!GetInputData() || !IsYuvLayout(GetInputColor()))
    return;
  int offset, u, v;
  UColorSpace::GetYuvOffsets(GetInputColor(), offset, u, v);
  unsigned char* start = GetInputYDataStart() + offset;
  long step = GetInputYBytePerPixel(), line = GetInputYLineSize();
  // Written as y + 1 < height so that a height of 0 cannot wrap around.
  for (unsigned int y = 1; y + 1 < GetInputHeight(); ++y) {
    unsigned char* p = start + long(y) * line + step;
    for (unsigned int x = 1; x + 1 < GetInputWidth(); ++x, p += step) {
      int value = *p, left = p[-step], right = p[step], up = p[-line], down = p[line];
      // For 100 among 80, 82, 78 and 83 each difference exceeds 16, so it becomes 323 / 4 = 80; a
      // neighbour of 84 would keep it.
      bool peak = value - left > 16 && value - right > 16 && value - up > 16 && value - down > 16;
      bool pit = left - value > 16 && right - value > 16 && up - value > 16 && down - value > 16;
      if (peak || pit)
        *p = static_cast<unsigned char>((left + right + up + down) / 4);
    }
  }
}
