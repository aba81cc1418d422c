// Format blocks of media types, in their stored layouts.
#pragma once

#include "win_bitmap.h"
#include "win_geometry.h"
#include "win_wave.h"

#include <cstddef>

// Counts units of 100 nanoseconds: one second is 10,000,000, and a frame at 25 per second lasts
// 400,000.
typedef LONGLONG REFERENCE_TIME;

typedef struct tagVIDEOINFOHEADER {
  RECT rcSource;
  RECT rcTarget;
  DWORD dwBitRate;
  DWORD dwBitErrorRate;
  REFERENCE_TIME AvgTimePerFrame;
  BITMAPINFOHEADER bmiHeader;
} VIDEOINFOHEADER;

#define iPALETTE_COLORS 256
#define iMASK_COLORS 3

typedef struct tagTRUECOLORINFO {
  DWORD dwBitMasks[iMASK_COLORS];
  RGBQUAD bmiColors[iPALETTE_COLORS];
} TRUECOLORINFO;

// A video header with room for the colour masks or a whole palette after it.
typedef struct tagVIDEOINFO {
  RECT rcSource;
  RECT rcTarget;
  DWORD dwBitRate;
  DWORD dwBitErrorRate;
  REFERENCE_TIME AvgTimePerFrame;
  BITMAPINFOHEADER bmiHeader;
  // The members share storage from offset 88: a palette starts there, or three masks do.
  // TrueColorInfo holds both, so its palette starts 12 bytes later, at offset 100.
  union {
    RGBQUAD bmiColors[iPALETTE_COLORS];
    DWORD dwBitMasks[iMASK_COLORS];
    TRUECOLORINFO TrueColorInfo;
  };
} VIDEOINFO;

typedef struct tagVIDEOINFOHEADER2 {
  RECT rcSource;
  RECT rcTarget;
  DWORD dwBitRate;
  DWORD dwBitErrorRate;
  REFERENCE_TIME AvgTimePerFrame;
  DWORD dwInterlaceFlags;
  DWORD dwCopyProtectFlags;
  DWORD dwPictAspectRatioX;
  DWORD dwPictAspectRatioY;
  union {
    DWORD dwControlFlags;
    DWORD dwReserved1;
  };
  DWORD dwReserved2;
  BITMAPINFOHEADER bmiHeader;
} VIDEOINFOHEADER2;

// A VIDEOINFOHEADER2 block followed by its three colour masks.
#define SIZE_VIDEOHEADER2_MASKS (sizeof(VIDEOINFOHEADER2) + iMASK_COLORS * sizeof(DWORD))


// Two 16-byte rectangles, two DWORDs and the 8-byte time put the bitmap header at 48; its 40 bytes
// end at 88.
static_assert(sizeof(VIDEOINFOHEADER) == 88 && offsetof(VIDEOINFOHEADER, bmiHeader) == 48, "VIDEOINFOHEADER layout");
// The largest union member ends at 88 + 12 + 1024 = 1124, and the 8-byte alignment of the time
// field rounds the size up to 1128.
static_assert(sizeof(VIDEOINFO) == 1128 && offsetof(VIDEOINFO, bmiColors) == 88, "VIDEOINFO layout");
static_assert(sizeof(VIDEOINFOHEADER2) == 112 && offsetof(VIDEOINFOHEADER2, bmiHeader) == 72, "VIDEOINFOHEADER2 layout");
static_assert(SIZE_VIDEOHEADER2_MASKS == 124, "VIDEOINFOHEADER2 with masks");
