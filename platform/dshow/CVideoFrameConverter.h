// Uncompressed video formats of the streaming layer and their conversion with libswscale:
// colour format, size, and the fitting of one aspect ratio into another.
#pragma once

#include "streams.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

struct SwsContext;

// One uncompressed format: sub type, bitmap fields, and the pixel format that holds it.
struct SDibFormat {
  const GUID* subtype;
  WORD bitCount;
  DWORD compression;
  AVPixelFormat pixelFormat;
  bool rgb;
};

class CVideoFrameConverter {
public:
  CVideoFrameConverter() = default;
  ~CVideoFrameConverter();
  CVideoFrameConverter(const CVideoFrameConverter&) = delete;
  CVideoFrameConverter& operator=(const CVideoFrameConverter&) = delete;

  // Every format, in the order an output pin proposes them.
  static int FormatCount();
  static const SDibFormat& Format(int index);
  // The format of a video type with a bitmap header, or NULL for one this layer cannot read.
  static const SDibFormat* FindFormat(const AM_MEDIA_TYPE* type);
  static const SDibFormat* FindFormat(AVPixelFormat pixelFormat);
  // Bytes of one frame: RGB rows padded to four bytes.
  static LONG FrameSize(const SDibFormat& format, LONG width, LONG height);
  // A VIDEOINFOHEADER type of the format, top-down for YUV and bottom-up for RGB.
  static HRESULT MakeType(CMediaType* type, const SDibFormat& format, LONG width, LONG height,
                          REFERENCE_TIME frameTime);

  // Fitting: 0 stretches to the whole frame, 1 crops the source to the target's ratio
  // (pan and scan), 2 shrinks the picture into the frame with black bars (letterbox).
  bool Configure(const AM_MEDIA_TYPE* input, AVPixelFormat output, LONG width, LONG height, int scaling = 0,
                 double inputAspect = 0, double outputAspect = 0);
  // Converts one frame of the input type; the output is a packed frame, or planes when the
  // output format is planar (as libavcodec wants it).
  bool Convert(const BYTE* input, LONG inputLength, uint8_t* const planes[4], const int strides[4]);
  // Converts into one frame buffer laid out as the output's DIB.
  bool ConvertToDib(const BYTE* input, LONG inputLength, BYTE* output, LONG outputLength);

  LONG Width() const { return m_OutWidth; }
  LONG Height() const { return m_OutHeight; }

private:
  // Planes of a DIB buffer, bottom-up RGB read from its last row upwards.
  static bool DibPlanes(const SDibFormat& format, LONG width, LONG height, bool bottomUp, const BYTE* buffer,
                        LONG length, uint8_t* planes[4], int strides[4]);

  SwsContext* m_pContext = nullptr;
  const SDibFormat* m_pIn = nullptr;
  const SDibFormat* m_pOut = nullptr;
  LONG m_InWidth = 0;
  LONG m_InHeight = 0;
  bool m_InBottomUp = false;
  AVPixelFormat m_OutPixelFormat = AV_PIX_FMT_NONE;
  LONG m_OutWidth = 0;
  LONG m_OutHeight = 0;
  RECT m_Source = {};
  RECT m_Target = {};
};
