#include "CColorConverterFilter.h"

#include "dshow_writers.h"

#include <cstring>

CColorConverterFilter::CColorConverterFilter(LPUNKNOWN outer)
    : CStreamTransformFilter(NAME("Color Space Converter"), outer, CLSID_Colour, u"Input", u"XForm Out")
{
}

HRESULT CColorConverterFilter::Create(LPUNKNOWN outer, REFIID iid, LPVOID* object)
{
  return CreateLayerFilter<CColorConverterFilter>(outer, iid, object);
}

HRESULT CColorConverterFilter::CheckInputType(const CMediaType* input)
{
  return CVideoFrameConverter::FindFormat(input) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CColorConverterFilter::CheckTransform(const CMediaType* input, const CMediaType* output)
{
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
  const BITMAPINFOHEADER* in = VideoBitmapHeader(&InputType());
  return CVideoFrameConverter::MakeType(output, CVideoFrameConverter::Format(position), in->biWidth,
                                        std::abs(in->biHeight), VideoFrameTime(&InputType()));
}

LONG CColorConverterFilter::GetOutputBufferSize()
{
  const SDibFormat* format = CVideoFrameConverter::FindFormat(&OutputType());
  const BITMAPINFOHEADER* header = VideoBitmapHeader(&OutputType());
  return format ? CVideoFrameConverter::FrameSize(*format, header->biWidth, std::abs(header->biHeight)) : 0;
}

HRESULT CColorConverterFilter::StartStreaming()
{
  const SDibFormat* format = CVideoFrameConverter::FindFormat(&OutputType());
  const BITMAPINFOHEADER* header = VideoBitmapHeader(&OutputType());
  if (!format || !m_Converter.Configure(&InputType(), format->pixelFormat, header->biWidth, std::abs(header->biHeight)))
    return VFW_E_TYPE_NOT_ACCEPTED;
  return S_OK;
}

HRESULT CColorConverterFilter::Transform(IMediaSample* input)
{
  REFERENCE_TIME start = 0;
  REFERENCE_TIME end = 0;
  HRESULT timed = input->GetTime(&start, &end);
  LONG length = input->GetActualDataLength();
  IMediaSample* output = nullptr;
  HRESULT result = NewOutputSample(&output, start, end, length > 0 ? GetOutputBufferSize() : 0);
  if (FAILED(result))
    return result;
  if (FAILED(timed))
    output->SetTime(nullptr, nullptr);
  if (length > 0) {
    BYTE* in = nullptr;
    BYTE* out = nullptr;
    input->GetPointer(&in);
    output->GetPointer(&out);
    if (!m_Converter.ConvertToDib(in, length, out, output->GetActualDataLength())) {
      output->Release();
      return E_FAIL;
    }
  }
  output->SetSyncPoint(input->IsSyncPoint() == S_OK);
  result = DeliverOutput(output);
  output->Release();
  return result;
}
