// Translations between the system's pixel formats and DirectShow media types, and the
// probe of the installed DirectX version.
#pragma once

#include "EColorFormat.h"

#include "streams.h"

class UDirectShowUtils {
public:
  // The sub type of a format; GUID_NULL for a format without a DirectShow form.
  static GUID GetColorType(EColorFormat format);
  // 0 unless the type is video of a known sub type.
  static EColorFormat GetColorFormat(const AM_MEDIA_TYPE* type);

  // Writes the common fields whatever the format; false for a format without a header.
  // The 16-bit formats' colour masks go into the three words after the header.
  static bool FillBitmapInfoHeader(EColorFormat format, unsigned short width, unsigned short height, bool topDown,
                                   BITMAPINFOHEADER* header);
  static bool FillBitmapInfoHeader(EColorFormat format, unsigned short width, unsigned short height, bool topDown,
                                   VIDEOINFO* info);
  static bool FillBitmapInfoHeader(EColorFormat format, unsigned short width, unsigned short height, bool topDown,
                                   VIDEOINFOHEADER2* info);
  static void CopyVideoInfo(VIDEOINFO* from, VIDEOINFOHEADER2* to);
  static void CopyVideoInfo(VIDEOINFOHEADER2* from, VIDEOINFO* to);

  // Turn the type into a VIDEOINFO (1128 bytes) or VIDEOINFOHEADER2 (124 bytes) type of the
  // format and size; a type of any other format type is left as it is.
  static void MakeVideoInfo(CMediaType* type, EColorFormat format, bool topDown, unsigned short width,
                            unsigned short height);
  static void MakeVideoInfo2(CMediaType* type, EColorFormat format, bool topDown, unsigned short width,
                             unsigned short height);

  // The index-th type a pin proposes, from the colour preferences; false past the last.
  static bool ModifyColorType(int index, CMediaType* type, EColorFormat wanted, unsigned short width,
                              unsigned short height);
  static bool ModifyQuickTimeColorType(int index, CMediaType* type, EColorFormat wanted, unsigned short width,
                                       unsigned short height);
  static bool ModifyScreenCaptureColorType(int index, CMediaType* type, EColorFormat format, unsigned short width,
                                           unsigned short height);

  // Leaves both unchanged for a type that is not of a video format type.
  static void GetVideoSize(const CMediaType* type, unsigned short& width, unsigned short& height);

  // 0x801 for DirectX 8.1, 0x800 for 8.0, 0 without DirectX 8.
  static unsigned long GetDXVersion();
};
