#include "CVideoScalerFilter.h"

#include "CColorConverterFilter.h"

CVideoScalerFilter::CVideoScalerFilter(LPUNKNOWN outer)
    : CStreamTransformFilter(NAME("Video Scaler"), outer, CLSID_VideoScaler, u"Input", u"Output")
{
}

HRESULT CVideoScalerFilter::Create(LPUNKNOWN outer, REFIID iid, LPVOID* object)
{
  return CreateLayerFilter<CVideoScalerFilter>(outer, iid, object);
}

STDMETHODIMP CVideoScalerFilter::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (iid == IID_IVideoScaler)
    return GetInterface(static_cast<IVideoScaler*>(this), object);
  return CStreamTransformFilter::NonDelegatingQueryInterface(iid, object);
}

void CVideoScalerFilter::OutputSize(LONG* width, LONG* height)
{
  const BITMAPINFOHEADER* in = VideoBitmapHeader(&InputType());
  *width = in->biWidth;
  *height = std::abs(in->biHeight);
  if (!m_UseInputSize && m_Width > 0 && m_Height > 0) {
    *width = std::max<LONG>(2, m_Width & ~1);
    *height = std::max<LONG>(2, m_Height & ~1);
  }
}

HRESULT CVideoScalerFilter::CheckInputType(const CMediaType* input)
{
  return CVideoFrameConverter::FindFormat(input) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CVideoScalerFilter::CheckTransform(const CMediaType* input, const CMediaType* output)
{
  const SDibFormat* format = CVideoFrameConverter::FindFormat(output);
  const BITMAPINFOHEADER* out = VideoBitmapHeader(output);
  LONG width = 0;
  LONG height = 0;
  OutputSize(&width, &height);
  if (!format || format != CVideoFrameConverter::FindFormat(input) || out->biWidth != width ||
      std::abs(out->biHeight) != height)
    return VFW_E_TYPE_NOT_ACCEPTED;
  return S_OK;
}

HRESULT CVideoScalerFilter::GetOutputType(int position, CMediaType* output)
{
  if (position > 0)
    return VFW_S_NO_MORE_ITEMS;
  LONG width = 0;
  LONG height = 0;
  OutputSize(&width, &height);
  return CVideoFrameConverter::MakeType(output, *CVideoFrameConverter::FindFormat(&InputType()), width, height,
                                        VideoFrameTime(&InputType()));
}

LONG CVideoScalerFilter::GetOutputBufferSize()
{
  const SDibFormat* format = CVideoFrameConverter::FindFormat(&OutputType());
  const BITMAPINFOHEADER* header = VideoBitmapHeader(&OutputType());
  return format ? CVideoFrameConverter::FrameSize(*format, header->biWidth, std::abs(header->biHeight)) : 0;
}

HRESULT CVideoScalerFilter::StartStreaming()
{
  const SDibFormat* format = CVideoFrameConverter::FindFormat(&OutputType());
  const BITMAPINFOHEADER* header = VideoBitmapHeader(&OutputType());
  if (!format || !m_Converter.Configure(&InputType(), format->pixelFormat, header->biWidth, std::abs(header->biHeight),
                                        int(m_Scaling), m_AutoInputAspect ? 0 : m_InputAspect,
                                        m_AutoOutputAspect ? 0 : m_OutputAspect))
    return VFW_E_TYPE_NOT_ACCEPTED;
  return S_OK;
}

HRESULT CVideoScalerFilter::Transform(IMediaSample* input)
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

STDMETHODIMP CVideoScalerFilter::SetUseInputSize(bool useInputSize)
{
  m_UseInputSize = useInputSize;
  return S_OK;
}

STDMETHODIMP CVideoScalerFilter::SetWidth(unsigned short width)
{
  m_Width = width;
  return S_OK;
}

STDMETHODIMP CVideoScalerFilter::SetHeight(unsigned short height)
{
  m_Height = height;
  return S_OK;
}

STDMETHODIMP CVideoScalerFilter::SetAutoInputAspect(bool automatic)
{
  m_AutoInputAspect = automatic;
  return S_OK;
}

STDMETHODIMP CVideoScalerFilter::SetAutoOutputAspect(bool automatic)
{
  m_AutoOutputAspect = automatic;
  return S_OK;
}

STDMETHODIMP CVideoScalerFilter::SetInputAspectRatio(double ratio)
{
  if (!(ratio >= 0 && ratio < 100))
    return E_INVALIDARG;
  m_InputAspect = ratio;
  return S_OK;
}

STDMETHODIMP CVideoScalerFilter::SetOutputAspectRatio(double ratio)
{
  if (!(ratio >= 0 && ratio < 100))
    return E_INVALIDARG;
  m_OutputAspect = ratio;
  return S_OK;
}

STDMETHODIMP CVideoScalerFilter::SetScaling(DWORD scaling)
{
  if (scaling > 2)
    return E_INVALIDARG;
  m_Scaling = scaling;
  return S_OK;
}
