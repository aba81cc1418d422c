/*
 * Converts each incoming frame into a new output sample through one CVideoFrameConverter.
 * StartStreaming has the derived class configure that converter from the connected types, and
 * Transform relies on this for each frame with data, so streaming has to start first.
 */
#include "CFrameConvertingFilter.h"

CFrameConvertingFilter::CFrameConvertingFilter(const TCHAR* name, LPUNKNOWN outer, REFCLSID clsid, LPCWSTR inputName,
                                               LPCWSTR outputName)
    : CStreamTransformFilter(name, outer, clsid, inputName, outputName)
{
}

HRESULT CFrameConvertingFilter::CheckInputType(const CMediaType* input)
{
  return CVideoFrameConverter::FindFormat(input) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

LONG CFrameConvertingFilter::GetOutputBufferSize()
{
  // A negative biHeight marks a top-down picture, so the size uses its absolute value: -480 needs
  // as many bytes as 480. An output type without a known format gives 0.
  const SDibFormat* format = CVideoFrameConverter::FindFormat(&OutputType());
  const BITMAPINFOHEADER* header = VideoBitmapHeader(&OutputType());
  return format ? CVideoFrameConverter::FrameSize(*format, header->biWidth, std::abs(header->biHeight)) : 0;
}

HRESULT CFrameConvertingFilter::StartStreaming()
{
  const SDibFormat* format = CVideoFrameConverter::FindFormat(&OutputType());
  const BITMAPINFOHEADER* header = VideoBitmapHeader(&OutputType());
  if (!format || !ConfigureConverter(&m_Converter, *format, header->biWidth, std::abs(header->biHeight)))
    return VFW_E_TYPE_NOT_ACCEPTED;
  return S_OK;
}

HRESULT CFrameConvertingFilter::Transform(IMediaSample* input)
{
  REFERENCE_TIME start = 0;
  REFERENCE_TIME end = 0;
  // The result is kept because an untimed input leaves start and end at 0; the times are then
  // removed from the output, which would otherwise claim to be at 0.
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
      // From here on the output sample is held by this method, so each way out has to release it.
      output->Release();
      return E_FAIL;
    }
  }
  // IsSyncPoint answers S_FALSE for no, which is not zero, hence the comparison with S_OK.
  output->SetSyncPoint(input->IsSyncPoint() == S_OK);
  result = DeliverOutput(output);
  output->Release();
  return result;
}
