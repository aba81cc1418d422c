// Pixel formats of every video path. The values cross deliverables and are stored by
// the media-type translations, so they never change.
#pragma once

#include <cstdint>

enum EColorFormat : int32_t {
  colorNone = 0,
  color8Bit = 100,
  colorRgb555 = 101,
  colorRgb565 = 102,
  colorRgb24 = 103,
  colorRgba32 = 104,
  colorAbgr32 = 105,
  colorArgb32 = 106,
  colorRgb32 = 107,
  colorAyuv = 200,
  colorUyvy = 201,
  colorY411 = 202,
  colorY211 = 203,
  colorYuy2 = 204,
  colorYvyu = 205,
  colorIf09 = 206,
  colorIyuv = 207,
  colorYv12 = 208,
  colorYvu9 = 209,
  // A lone luma plane whose chroma is the processor's constant grey.
  colorLuma = 1000
};

// Exactly 101 to 107 are RGB; every other value, 0 and 100 included, counts as YUV.
inline bool IsRgbColor(EColorFormat colour)
{
  return colour > color8Bit && colour <= colorRgb32;
}

inline bool IsRgb16Color(EColorFormat colour)
{
  return colour == colorRgb555 || colour == colorRgb565;
}

// The YUV layouts the scalers convert, each with a plane or packed stream of luma.
inline bool IsYuvLayout(EColorFormat colour)
{
  switch (colour) {
  case colorAyuv:
  case colorUyvy:
  case colorYuy2:
  case colorYvyu:
  case colorIyuv:
  case colorYv12:
  case colorYvu9:
  case colorLuma:
    return true;
  default:
    return false;
  }
}
