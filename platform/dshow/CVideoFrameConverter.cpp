/*
 * Converts uncompressed video frames between pixel formats and sizes with libswscale, and
 * describes such frames as media types. A table ties each subtype to its bit depth, compression
 * value and FFmpeg pixel format, and the other functions work from its entries. Configure must
 * succeed before either conversion: it fixes both formats, the source and target rectangles and
 * the scaler. Convert then writes to planes supplied by the caller, while ConvertToDib first lays
 * planes over a flat buffer and hands them to Convert.
 */
#include "CVideoFrameConverter.h"

#include "CStreamTransformFilter.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstring>

namespace {

constexpr DWORD kRgb = 0;
constexpr DWORD kBitFields = 3;

// Order matters where two entries share a pixel format: a search by pixel format finds IYUV before
// YV12.
const SDibFormat kFormats[] = {
  {&MEDIASUBTYPE_RGB32, 32, kRgb, AV_PIX_FMT_BGR0, true},
  {&MEDIASUBTYPE_RGB24, 24, kRgb, AV_PIX_FMT_BGR24, true},
  {&MEDIASUBTYPE_RGB565, 16, kBitFields, AV_PIX_FMT_RGB565LE, true},
  {&MEDIASUBTYPE_RGB555, 16, kRgb, AV_PIX_FMT_RGB555LE, true},
  {&MEDIASUBTYPE_YUY2, 16, MEDIASUBTYPE_YUY2.Data1, AV_PIX_FMT_YUYV422, false},
  {&MEDIASUBTYPE_UYVY, 16, MEDIASUBTYPE_UYVY.Data1, AV_PIX_FMT_UYVY422, false},
  {&MEDIASUBTYPE_IYUV, 12, MEDIASUBTYPE_IYUV.Data1, AV_PIX_FMT_YUV420P, false},
  {&MEDIASUBTYPE_YV12, 12, MEDIASUBTYPE_YV12.Data1, AV_PIX_FMT_YUV420P, false},
  {&MEDIASUBTYPE_ARGB32, 32, kRgb, AV_PIX_FMT_BGRA, true},
};

// Rows are padded to a multiple of four bytes. Five pixels of 24 bits need 15 bytes, and (120 +
// 31) / 32 × 4 gives 16.
LONG RgbStride(const SDibFormat& format, LONG width)
{
  return ((width * format.bitCount + 31) / 32) * 4;
}

// The largest rectangle of the ratio centred in a width × height area.
RECT Fit(LONG width, LONG height, double ratio)
{
  LONG fitWidth = width;
  LONG fitHeight = height;
  // A ratio narrower than the area shrinks the width, otherwise the height shrinks. A ratio of
  // 16:9 in 640 × 480 gives 640 × 360 with its top at 60. Sizes and offsets are made even so that
  // they fall on whole chroma samples, and a ratio of zero or less keeps the whole area.
  if (ratio > 0 && double(width) / height > ratio)
    fitWidth = std::max<LONG>(2, LONG(std::lround(height * ratio)) & ~1);
  else if (ratio > 0)
    fitHeight = std::max<LONG>(2, LONG(std::lround(width / ratio)) & ~1);
  LONG left = ((width - fitWidth) / 2) & ~1;
  LONG top = ((height - fitHeight) / 2) & ~1;
  return {left, top, left + fitWidth, top + fitHeight};
}

// Moves plane pointers to pixel (x, y); x and y are even, so chroma planes move by half.
void OffsetPlanes(AVPixelFormat pixelFormat, uint8_t* planes[4], const int strides[4], LONG x, LONG y)
{
  const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(pixelFormat);
  bool planar = descriptor->flags & AV_PIX_FMT_FLAG_PLANAR;
  // The step is one sample in a planar format and one whole pixel in a packed one, for example 2
  // bytes for YUY2.
  int step = planar ? (descriptor->comp[0].depth + 7) / 8 : av_get_padded_bits_per_pixel(descriptor) / 8;
  for (int plane = 0; plane < 4 && planes[plane]; ++plane) {
    bool chroma = plane == 1 || plane == 2;
    LONG planeX = chroma ? x >> descriptor->log2_chroma_w : x;
    LONG planeY = chroma ? y >> descriptor->log2_chroma_h : y;
    // A negative stride works here as well: moving down the picture then moves back in memory.
    planes[plane] += ptrdiff_t(planeY) * strides[plane] + ptrdiff_t(planeX) * step;
  }
}

} // namespace

CVideoFrameConverter::~CVideoFrameConverter()
{
  sws_freeContext(m_pContext);
}

int CVideoFrameConverter::FormatCount()
{
  return int(std::size(kFormats));
}

// The index is not checked and must be from 0 to FormatCount() - 1.
const SDibFormat& CVideoFrameConverter::Format(int index)
{
  return kFormats[index];
}

// Both the subtype and the bit count must match, and neither side may exceed 8192. A negative
// height, meaning top-down rows, is accepted only for RGB.
const SDibFormat* CVideoFrameConverter::FindFormat(const AM_MEDIA_TYPE* type)
{
  const BITMAPINFOHEADER* header = VideoBitmapHeader(type);
  if (!header || header->biWidth <= 0 || header->biHeight == 0 || header->biWidth > 8192 ||
      std::abs(header->biHeight) > 8192)
    return nullptr;
  for (const SDibFormat& format : kFormats)
    if (type->subtype == *format.subtype && header->biBitCount == format.bitCount)
      return (!format.rgb && header->biHeight < 0) ? nullptr : &format;
  return nullptr;
}

const SDibFormat* CVideoFrameConverter::FindFormat(AVPixelFormat pixelFormat)
{
  for (const SDibFormat& format : kFormats)
    if (format.pixelFormat == pixelFormat)
      return &format;
  return nullptr;
}

// RGB rows carry padding, whereas the YUV formats are packed without any. The height must be
// passed as a positive number.
LONG CVideoFrameConverter::FrameSize(const SDibFormat& format, LONG width, LONG height)
{
  if (format.rgb)
    return RgbStride(format, width) * height;
  return LONG(av_image_get_buffer_size(format.pixelFormat, width, height, 1));
}

HRESULT CVideoFrameConverter::MakeType(CMediaType* type, const SDibFormat& format, LONG width, LONG height,
                                       REFERENCE_TIME frameTime)
{
  type->InitMediaType();
  type->SetType(&MEDIATYPE_Video);
  type->SetSubtype(format.subtype);
  type->SetFormatType(&FORMAT_VideoInfo);
  type->SetTemporalCompression(FALSE);
  LONG size = FrameSize(format, width, height);
  type->SetSampleSize(ULONG(size));
  // RGB565 needs three colour masks after the header, so its format block is 12 bytes longer.
  ULONG blockSize = format.compression == kBitFields ? sizeof(VIDEOINFOHEADER) + 3 * sizeof(DWORD)
                                                     : sizeof(VIDEOINFOHEADER);
  auto* info = reinterpret_cast<VIDEOINFOHEADER*>(type->AllocFormatBuffer(blockSize));
  if (!info)
    return E_OUTOFMEMORY;
  info->rcSource = {0, 0, width, height};
  info->rcTarget = info->rcSource;
  info->AvgTimePerFrame = frameTime;
  // The rate is bits per frame times frames per second: 921600 bytes at 400000 units a frame give
  // 184320000. The cap keeps the value within a DWORD.
  info->dwBitRate = frameTime > 0 ? DWORD(std::min<double>(double(size) * 8 * 10000000.0 / frameTime, 4e9)) : 0;
  info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info->bmiHeader.biWidth = width;
  // A positive height means bottom-up rows for RGB, which is how ConvertToDib writes them.
  info->bmiHeader.biHeight = height;
  info->bmiHeader.biPlanes = 1;
  info->bmiHeader.biBitCount = format.bitCount;
  info->bmiHeader.biCompression = format.compression;
  info->bmiHeader.biSizeImage = DWORD(size);
  if (format.compression == kBitFields) {
    const DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
    memcpy(reinterpret_cast<BYTE*>(info) + sizeof(VIDEOINFOHEADER), masks, sizeof masks);
  }
  return S_OK;
}

bool CVideoFrameConverter::Configure(const AM_MEDIA_TYPE* input, AVPixelFormat output, LONG width, LONG height,
                                     int scaling, double inputAspect, double outputAspect)
{
  // The old scaler goes first, so after a failed call Convert returns false instead of using
  // outdated settings.
  sws_freeContext(m_pContext);
  m_pContext = nullptr;
  m_pIn = FindFormat(input);
  if (!m_pIn || width <= 0 || height <= 0)
    return false;
  const BITMAPINFOHEADER* header = VideoBitmapHeader(input);
  m_InWidth = header->biWidth;
  m_InHeight = std::abs(header->biHeight);
  m_InBottomUp = m_pIn->rgb && header->biHeight > 0;
  m_OutPixelFormat = output;
  // This may be null for a pixel format outside the table. Convert does not need it, but
  // ConvertToDib then fails.
  m_pOut = FindFormat(output);
  m_OutWidth = width;
  m_OutHeight = height;
  if (inputAspect <= 0)
    inputAspect = double(m_InWidth) / m_InHeight;
  if (outputAspect <= 0)
    outputAspect = double(width) / height;
  m_Source = {0, 0, m_InWidth, m_InHeight};
  m_Target = {0, 0, width, height};
  // The picture's width over height in output pixels, when shown with its own ratio.
  double shown = inputAspect * width / (outputAspect * height);
  // Mode 2 fits the whole picture into the output with bars, mode 1 crops the source to fill it,
  // and other values stretch. With default aspects, 640 × 360 into 640 × 480 is drawn as 640 × 360
  // at top 60 in mode 2. Mode 1 instead takes the middle 480 × 360 of the source, from left 80.
  if (scaling == 2)
    m_Target = Fit(width, height, shown);
  else if (scaling == 1)
    m_Source = Fit(m_InWidth, m_InHeight, outputAspect * m_InWidth / (inputAspect * m_InHeight));
  LONG targetWidth = m_Target.right - m_Target.left;
  LONG targetHeight = m_Target.bottom - m_Target.top;
  m_pContext = sws_getContext(m_Source.right - m_Source.left, m_Source.bottom - m_Source.top, m_pIn->pixelFormat,
                              targetWidth, targetHeight, output, SWS_BICUBIC, nullptr, nullptr, nullptr);
  return m_pContext != nullptr;
}

// Describes a flat buffer as planes without copying, for reading and writing alike, which is why
// the const is cast away. A buffer shorter than one frame is refused.
bool CVideoFrameConverter::DibPlanes(const SDibFormat& format, LONG width, LONG height, bool bottomUp,
                                     const BYTE* buffer, LONG length, uint8_t* planes[4], int strides[4])
{
  if (length < FrameSize(format, width, height))
    return false;
  auto* bytes = const_cast<uint8_t*>(buffer);
  if (format.rgb) {
    LONG stride = RgbStride(format, width);
    // For bottom-up rows the plane starts at the last row in memory and the stride is negative, so
    // the scaler still sees the top row first.
    planes[0] = bottomUp ? bytes + stride * (height - 1) : bytes;
    strides[0] = bottomUp ? -int(stride) : int(stride);
    planes[1] = planes[2] = planes[3] = nullptr;
    strides[1] = strides[2] = strides[3] = 0;
    return true;
  }
  av_image_fill_arrays(planes, strides, bytes, format.pixelFormat, width, height, 1);
  // YV12 stores V before U, while its FFmpeg format expects U first. The test compares addresses,
  // so the format must be an entry of the table.
  if (format.subtype == &MEDIASUBTYPE_YV12)
    std::swap(planes[1], planes[2]);
  return true;
}

bool CVideoFrameConverter::Convert(const BYTE* input, LONG inputLength, uint8_t* const planes[4], const int strides[4])
{
  uint8_t* in[4];
  int inStrides[4];
  if (!m_pContext || !DibPlanes(*m_pIn, m_InWidth, m_InHeight, m_InBottomUp, input, inputLength, in, inStrides))
    return false;
  uint8_t* out[4] = {planes[0], planes[1], planes[2], planes[3]};
  // Without bars the target covers the whole output, and neither the clearing nor the offset is
  // needed.
  if (m_Target.left || m_Target.top || m_Target.right != m_OutWidth || m_Target.bottom != m_OutHeight) {
    // Black bars: clear the whole frame, then draw the picture into its rectangle.
    ptrdiff_t lines[4] = {strides[0], strides[1], strides[2], strides[3]};
    av_image_fill_black(out, lines, m_OutPixelFormat, AVCOL_RANGE_MPEG, m_OutWidth, m_OutHeight);
    OffsetPlanes(m_OutPixelFormat, out, strides, m_Target.left, m_Target.top);
  }
  OffsetPlanes(m_pIn->pixelFormat, in, inStrides, m_Source.left, m_Source.top);
  // The scaler was created for the cropped height, so it gets exactly that many rows, counted from
  // the shifted plane pointers.
  sws_scale(m_pContext, in, inStrides, 0, m_Source.bottom - m_Source.top, out, strides);
  return true;
}

// The output length must cover a full frame of the configured size. RGB is written bottom-up, the
// other formats top-down.
bool CVideoFrameConverter::ConvertToDib(const BYTE* input, LONG inputLength, BYTE* output, LONG outputLength)
{
  uint8_t* planes[4];
  int strides[4];
  if (!m_pOut || !DibPlanes(*m_pOut, m_OutWidth, m_OutHeight, m_pOut->rgb, output, outputLength, planes, strides))
    return false;
  return Convert(input, inputLength, planes, strides);
}
