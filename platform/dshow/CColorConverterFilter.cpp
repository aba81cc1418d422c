/*
 * Converts uncompressed video from one pixel format to another at an unchanged frame size, by
 * checking and offering type pairs here and handing the converter its input type and output pixel
 * format.
 */
#include "CColorConverterFilter.h"

#include "LayerFilterFactory.h"
#include "dshow_writers.h"


CColorConverterFilter::CColorConverterFilter(LPUNKNOWN outer)
    : CFrameConvertingFilter(NAME("Color Space Converter"), outer, CLSID_Colour, u"Input", u"XForm Out")
{
}

HRESULT CColorConverterFilter::Create(LPUNKNOWN outer, REFIID iid, LPVOID* object)
{
  return CreateLayerFilter<CColorConverterFilter>(outer, iid, object);
}

HRESULT CColorConverterFilter::CheckTransform(const CMediaType* input, const CMediaType* output)
{
  // A type that yields no bitmap header is refused before its sizes are read. Heights are compared
  // without sign, which only tells top-down rows from bottom-up ones, so 240 matches -240.
  const BITMAPINFOHEADER* in = VideoBitmapHeader(input);
  const BITMAPINFOHEADER* out = VideoBitmapHeader(output);
  if (!in || !out || !CVideoFrameConverter::FindFormat(output) || in->biWidth != out->biWidth ||
      std::abs(in->biHeight) != std::abs(out->biHeight))
    return VFW_E_TYPE_NOT_ACCEPTED;
  return S_OK;
}

HRESULT CColorConverterFilter::GetOutputType(int position, CMediaType* output)
{
  if (position >= CVideoFrameConverter::FormatCount())
    return VFW_S_NO_MORE_ITEMS;
  // Sizes come from the connected input, so each offered type passes the size test of
  // CheckTransform.
  const BITMAPINFOHEADER* in = VideoBitmapHeader(&InputType());
  return CVideoFrameConverter::MakeType(output, CVideoFrameConverter::Format(position), in->biWidth,
                                        std::abs(in->biHeight), VideoFrameTime(&InputType()));
}

bool CColorConverterFilter::ConfigureConverter(CVideoFrameConverter* converter, const SDibFormat& output, LONG width,
                                               LONG height)
{
  return converter->Configure(&InputType(), output.pixelFormat, width, height);
}
