// The ordered media-type choices (format, row order, header kind) that pins walk when
// they offer or propose video types: one list per starting format, one for the
// QuickTime source and one for the screen-capture and still-pictures sources.
#pragma once

#include "CPointerList.h"
#include "EColorFormat.h"

struct SColorPreference {
  EColorFormat format;
  bool topDown;
  // true: a VIDEOINFOHEADER2 format block; false: a VIDEOINFOHEADER one.
  bool videoInfo2;
};

class UColorPreference {
public:
  UColorPreference& operator=(const UColorPreference&) { return *this; }

  static bool Initialize();

  // Entry index of the list of current when wanted is 0; otherwise the row orders and
  // header kinds of wanted itself. False beyond the end.
  static bool GetPreferedColor(EColorFormat wanted, EColorFormat current, int index, EColorFormat& format,
                               bool& topDown, bool& videoInfo2);
  static bool GetQuickTimePreferedColor(EColorFormat wanted, EColorFormat current, int index, EColorFormat& format,
                                        bool& topDown, bool& videoInfo2);
  static bool GetScreenCapturePreferedColor(int index, EColorFormat& format, bool& topDown, bool& videoInfo2);

  static const SColorPreference sColorPreference[40];
  static CPointerList sForRgb555, sForRgb565, sForRgb24, sForRgba32, sForRgb32;
  static CPointerList sForAyuv, sForUyvy, sForYuy2, sForYvyu, sForYv12, sForIyuv;
  static CPointerList sForY411, sForY211, sForIf09, sForYvu9;
  static CPointerList sForQuickTime;
  static CPointerList sForScreenCapture, sForScreenCapture32, sForScreenCapture24;
  static bool sInitialized;
};
