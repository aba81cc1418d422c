/*
 * Resizes video while keeping its colour format. OutputSize decides the frame size from the
 * settings and the connected input; GetOutputType proposes one type of that size, and
 * CheckTransform accepts only types that match it. ConfigureConverter hands the scaling mode and
 * aspect ratios to the converter. The setters just store values, which take effect when one of
 * these methods next reads them.
 */
#include "CVideoScalerFilter.h"

#include "LayerFilterFactory.h"

CVideoScalerFilter::CVideoScalerFilter(LPUNKNOWN outer)
    : CFrameConvertingFilter(NAME("Video Scaler"), outer, CLSID_VideoScaler, u"Input", u"Output")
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
  return CFrameConvertingFilter::NonDelegatingQueryInterface(iid, object);
}

void CVideoScalerFilter::OutputSize(LONG* width, LONG* height)
{
  // biHeight is negative for top-down frames, so its absolute value is used.
  const BITMAPINFOHEADER* in = VideoBitmapHeader(&InputType());
  *width = in->biWidth;
  *height = std::abs(in->biHeight);
  // Both sizes must be set, otherwise the input's size stays. Clearing the lowest bit makes them
  // even: 641 becomes 640, while 1 becomes 0 and is raised to 2.
  if (!m_UseInputSize && m_Width > 0 && m_Height > 0) {
    *width = std::max<LONG>(2, m_Width & ~1);
    *height = std::max<LONG>(2, m_Height & ~1);
  }
}

HRESULT CVideoScalerFilter::CheckTransform(const CMediaType* input, const CMediaType* output)
{
  const SDibFormat* format = CVideoFrameConverter::FindFormat(output);
  const BITMAPINFOHEADER* out = VideoBitmapHeader(output);
  LONG width = 0;
  LONG height = 0;
  OutputSize(&width, &height);
  // Formats are compared by address, so input and output must resolve to the same SDibFormat
  // entry. The NULL test comes first: two unknown formats would otherwise compare equal.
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
  // The input type must be one that FindFormat knows, as its result is dereferenced here.
  return CVideoFrameConverter::MakeType(output, *CVideoFrameConverter::FindFormat(&InputType()), width, height,
                                        VideoFrameTime(&InputType()));
}

bool CVideoScalerFilter::ConfigureConverter(CVideoFrameConverter* converter, const SDibFormat& output, LONG width,
                                            LONG height)
{
  // An automatic ratio is passed as 0, so setting a ratio of 0 by hand has the same effect.
  return converter->Configure(&InputType(), output.pixelFormat, width, height, int(m_Scaling),
                              m_AutoInputAspect ? 0 : m_InputAspect, m_AutoOutputAspect ? 0 : m_OutputAspect);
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
  // Written as a negated range so that NaN, which fails every comparison, is refused as well.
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
  // Modes 0, 1 and 2 are the ones Configure describes: stretch, crop and letterbox.
  if (scaling > 2)
    return E_INVALIDARG;
  m_Scaling = scaling;
  return S_OK;
}
