/*
 * Accepts uncompressed 24 and 32 bit RGB video and hands each frame to a window object held as a
 * member. ShownHeader is the shared gate: the type check, the size and frame time getters and the
 * drawing all go through it, so they agree on what counts as a usable type. Connected gives the
 * window its natural size, Pause from the stopped state clears m_bCued, and Cue then lets one
 * sample through to Present.
 */
#include "CVideoRendererFilter.h"

#include "LayerFilterFactory.h"

namespace {

// The bitmap header of an RGB type the window shows, or NULL.
const BITMAPINFOHEADER* ShownHeader(const AM_MEDIA_TYPE* type)
{
  if (type->majortype != MEDIATYPE_Video || !type->pbFormat)
    return nullptr;
  const BITMAPINFOHEADER* header = nullptr;
  // The block's length is tested before the cast, since a format tag alone does not prove that the
  // whole header is there.
  if (type->formattype == FORMAT_VideoInfo && type->cbFormat >= sizeof(VIDEOINFOHEADER))
    header = &reinterpret_cast<const VIDEOINFOHEADER*>(type->pbFormat)->bmiHeader;
  else if (type->formattype == FORMAT_VideoInfo2 && type->cbFormat >= sizeof(VIDEOINFOHEADER2))
    header = &reinterpret_cast<const VIDEOINFOHEADER2*>(type->pbFormat)->bmiHeader;
  if (!header || header->biCompression != BI_RGB || header->biWidth <= 0 || header->biHeight == 0)
    return nullptr;
  bool rgb = (type->subtype == MEDIASUBTYPE_RGB32 && header->biBitCount == 32) ||
             (type->subtype == MEDIASUBTYPE_RGB24 && header->biBitCount == 24);
  return rgb ? header : nullptr;
}

} // namespace

CVideoRendererFilter::CVideoRendererFilter(LPUNKNOWN outer)
    : CRendererFilter(NAME("Video Renderer"), outer, CLSID_VideoRenderer), m_Window(GetOwner())
{
}

HRESULT CVideoRendererFilter::Create(LPUNKNOWN outer, REFIID iid, LPVOID* object)
{
  return CreateLayerFilter<CVideoRendererFilter>(outer, iid, object);
}

// IVideoWindow is answered by the window member and IBasicVideo by the filter itself; the window
// forwards its IUnknown calls to the GetOwner() it was built with.
STDMETHODIMP CVideoRendererFilter::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (iid == IID_IVideoWindow)
    return GetInterface(static_cast<IVideoWindow*>(&m_Window), object);
  if (iid == IID_IBasicVideo)
    return GetInterface(static_cast<IBasicVideo*>(this), object);
  return CRendererFilter::NonDelegatingQueryInterface(iid, object);
}

STDMETHODIMP CVideoRendererFilter::Pause()
{
  FILTER_STATE state = State_Stopped;
  GetState(0, &state);
  // A pause from running keeps m_bCued set, so the picture is not cued again. The flag is cleared
  // before the base class's Pause, so a sample cued after that counts as the first.
  if (state == State_Stopped) {
    m_bCued = false;
    m_Window.ShowOnStart();
  }
  return CRendererFilter::Pause();
}

HRESULT CVideoRendererFilter::CheckMediaType(const CMediaType* type)
{
  return ShownHeader(type) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

void CVideoRendererFilter::Connected()
{
  const BITMAPINFOHEADER* header = ShownHeader(&InputType());
  if (header)
    m_Window.SetNaturalSize(header->biWidth, header->biHeight < 0 ? -header->biHeight : header->biHeight);
}

void CVideoRendererFilter::Cue(IMediaSample* sample)
{
  // exchange returns the old value, so one caller sees false and presents; later ones do nothing
  // until Pause clears the flag.
  if (!m_bCued.exchange(true))
    Present(sample);
}

void CVideoRendererFilter::Present(IMediaSample* sample)
{
  const BITMAPINFOHEADER* header = ShownHeader(&InputType());
  BYTE* data = nullptr;
  if (header && SUCCEEDED(sample->GetPointer(&data)))
    m_Window.Present(*header, data, sample->GetActualDataLength());
}

STDMETHODIMP CVideoRendererFilter::get_AvgTimePerFrame(REFTIME* frameTime)
{
  if (!frameTime)
    return E_POINTER;
  const CMediaType& type = InputType();
  // Passing this test proves that pbFormat holds a whole video header, which the cast below relies
  // on. An AvgTimePerFrame of 400000 gives 0.04 seconds.
  if (!ShownHeader(&type))
    return VFW_E_NOT_CONNECTED;
  // Both video headers begin with the same fields.
  *frameTime = double(reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat)->AvgTimePerFrame) / 10000000.0;
  return S_OK;
}

STDMETHODIMP CVideoRendererFilter::get_VideoWidth(long* width)
{
  long height = 0;
  return width ? GetVideoSize(width, &height) : E_POINTER;
}

STDMETHODIMP CVideoRendererFilter::get_VideoHeight(long* height)
{
  long width = 0;
  return height ? GetVideoSize(&width, height) : E_POINTER;
}

STDMETHODIMP CVideoRendererFilter::GetVideoSize(long* width, long* height)
{
  if (!width || !height)
    return E_POINTER;
  const BITMAPINFOHEADER* header = ShownHeader(&InputType());
  if (!header)
    return VFW_E_NOT_CONNECTED;
  *width = header->biWidth;
  *height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
  return S_OK;
}
