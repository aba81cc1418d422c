/*
 * SetVideoFrame describes the frame and Process then overwrites one row of each pair inside the
 * caller's own memory, so the discarded field is lost.
 */
#include "CFieldRemover.h"

#include "UColorSpace.h"

#include <cstdlib>
#include <cstring>

void CFieldRemover::SetVideoFrame(unsigned char* data, EColorFormat colour, unsigned int width, int height,
                                  bool keepFirstField)
{
  // The sign of the height only says which way up the frame is; the row count is its absolute
  // value.
  unsigned int rows = unsigned(std::abs(height));
  SetOriginalWidth(width);
  SetInputImageWidth(width);
  SetOriginalHeight(rows);
  SetInputImageHeight(rows);
  SetFlip(height < 0);
  SetInputColor(colour);
  SetInputData(data);
  mKeepFirstField = keepFirstField;
}

void CFieldRemover::Process()
{
  if (!GetInputData())
    return;
  EColorFormat colour = GetInputColor();
  unsigned char* start;
  long line;
  size_t bytes;
  if (IsRgbColor(colour) || colour == colorAyuv || colour == colorUyvy || colour == colorYuy2 ||
      colour == colorYvyu) {
    start = GetInputDataStart();
    line = GetInputLineSize();
    bytes = size_t(UColorSpace::GetLineSize(colour, GetInputWidth()));
  } else if (colour == colorIyuv || colour == colorYv12) {
    start = GetInputYDataStart();
    line = GetInputYLineSize();
    bytes = GetInputWidth();
  } else {
    return;
  }
  // With 5 rows the pairs are 0-1 and 2-3; row 4 has no partner and stays as it is.
  for (unsigned int k = 0; 2 * k + 1 < GetInputHeight(); ++k) {
    // The cast keeps the product signed, so a negative line size would step backwards through
    // memory.
    unsigned char* even = start + long(2 * k) * line;
    unsigned char* odd = even + line;
    if (mKeepFirstField)
      std::memcpy(even, odd, bytes);
    else
      std::memcpy(odd, even, bytes);
  }
}
