/*
 * Resamples timed pictures onto a fixed grid on which frame k starts at k times FrameTime. The
 * frame rate is set before the input is connected, and GetOutputType writes it into the otherwise
 * unchanged input format. For each picture Transform finds the grid points inside its time and
 * calls SendFrame for each, with data for the first and, while m_MarkRepeats is set, none for the
 * rest.
 */
#include "CPulseRegulatorFilter.h"

#include "CVideoFrameConverter.h"
#include "LayerFilterFactory.h"

#include <cmath>
#include <cstring>

namespace {

constexpr double kUnitsPerSecond = 10000000;

} // namespace

CPulseRegulatorFilter::CPulseRegulatorFilter(LPUNKNOWN outer)
    : CStreamTransformFilter(NAME("Pulse Regulator"), outer, CLSID_PulseRegulator, u"Input", u"Output")
{
}

HRESULT CPulseRegulatorFilter::Create(LPUNKNOWN outer, REFIID iid, LPVOID* object)
{
  return CreateLayerFilter<CPulseRegulatorFilter>(outer, iid, object);
}

STDMETHODIMP CPulseRegulatorFilter::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (iid == IID_IPulseRegulator)
    return GetInterface(static_cast<IPulseRegulator*>(this), object);
  return CStreamTransformFilter::NonDelegatingQueryInterface(iid, object);
}

REFERENCE_TIME CPulseRegulatorFilter::FrameTime() const
{
  double rate = m_FramesPerSecond > 0 ? m_FramesPerSecond : kDefaultRate;
  // In units of 100 ns: 25 frames per second give 400000, and the default 29.97 gives 333667.
  return REFERENCE_TIME(std::llround(kUnitsPerSecond / rate));
}

HRESULT CPulseRegulatorFilter::CheckInputType(const CMediaType* input)
{
  return CVideoFrameConverter::FindFormat(input) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CPulseRegulatorFilter::CheckTransform(const CMediaType* input, const CMediaType* output)
{
  const BITMAPINFOHEADER* in = VideoBitmapHeader(input);
  const BITMAPINFOHEADER* out = VideoBitmapHeader(output);
  // The frame duration is not compared, since GetOutputType changes it on purpose. The rest must
  // match because SendFrame copies the bytes as they are.
  if (!in || !out || input->subtype != output->subtype || in->biWidth != out->biWidth ||
      in->biHeight != out->biHeight || in->biBitCount != out->biBitCount)
    return VFW_E_TYPE_NOT_ACCEPTED;
  return S_OK;
}

HRESULT CPulseRegulatorFilter::GetOutputType(int position, CMediaType* output)
{
  if (position > 0)
    return VFW_S_NO_MORE_ITEMS;
  HRESULT result = output->Set(InputType());
  if (FAILED(result))
    return result;
  if (output->formattype == FORMAT_VideoInfo)
    reinterpret_cast<VIDEOINFOHEADER*>(output->Format())->AvgTimePerFrame = FrameTime();
  else
    reinterpret_cast<VIDEOINFOHEADER2*>(output->Format())->AvgTimePerFrame = FrameTime();
  return S_OK;
}

LONG CPulseRegulatorFilter::GetOutputBufferSize()
{
  const SDibFormat* format = CVideoFrameConverter::FindFormat(&InputType());
  const BITMAPINFOHEADER* header = VideoBitmapHeader(&InputType());
  // The height is negative for top-down bitmaps, hence the absolute value.
  return format ? CVideoFrameConverter::FrameSize(*format, header->biWidth, std::abs(header->biHeight)) : 0;
}

HRESULT CPulseRegulatorFilter::SendFrame(REFERENCE_TIME start, REFERENCE_TIME end, const BYTE* data, LONG length)
{
  IMediaSample* output = nullptr;
  HRESULT result = NewOutputSample(&output, start, end, length);
  if (FAILED(result))
    return result;
  if (length) {
    BYTE* out = nullptr;
    output->GetPointer(&out);
    memcpy(out, data, size_t(length));
  }
  // A sample without data holds no picture to start decoding from, so it is not marked as a sync
  // point.
  output->SetSyncPoint(length > 0);
  result = DeliverOutput(output);
  output->Release();
  return result;
}

HRESULT CPulseRegulatorFilter::Transform(IMediaSample* input)
{
  REFERENCE_TIME start = 0;
  REFERENCE_TIME end = 0;
  HRESULT timed = input->GetTime(&start, &end);
  if (FAILED(timed))
    return VFW_E_SAMPLE_TIME_NOT_SET;
  REFERENCE_TIME frame = FrameTime();
  // Such a picture lasts one frame, which is enough to cover a grid point. The one-unit end that
  // comes with VFW_S_NO_STOP_TIME would miss nearly all of them.
  if (timed == VFW_S_NO_STOP_TIME || end <= start)
    end = start + frame;
  BYTE* data = nullptr;
  input->GetPointer(&data);
  LONG length = std::min(input->GetActualDataLength(), GetOutputBufferSize());
  // The frames whose start falls inside the picture's time.
  int64_t first = (std::max<REFERENCE_TIME>(start, 0) + frame - 1) / frame;
  // Both bounds round up, so adjoining pictures share no frame and leave no gap. With a frame of
  // 400000, a picture from 1000000 to 2000000 gets frames 3 and 4, and the next one begins at 5. A
  // picture that spans no grid point is dropped.
  int64_t last = (end + frame - 1) / frame;
  for (int64_t k = first; k < last; ++k) {
    bool repeat = k > first && m_MarkRepeats;
    HRESULT result = SendFrame(k * frame, (k + 1) * frame, data, repeat ? 0 : length);
    // S_FALSE ends the loop as well and is passed on to the caller.
    if (result != S_OK)
      return result;
  }
  return S_OK;
}

STDMETHODIMP CPulseRegulatorFilter::SetFrameRate(double framesPerSecond)
{
  // Written as a negated range so that NaN is refused too. Zero is allowed and selects the default
  // rate.
  if (!(framesPerSecond >= 0 && framesPerSecond <= 1000))
    return E_INVALIDARG;
  CAutoLock lock(&m_FilterLock);
  if (IsInputConnected())
    return VFW_E_ALREADY_CONNECTED;
  m_FramesPerSecond = framesPerSecond;
  return S_OK;
}

STDMETHODIMP CPulseRegulatorFilter::GetFrameRate(double* framesPerSecond)
{
  if (!framesPerSecond)
    return E_POINTER;
  *framesPerSecond = m_FramesPerSecond > 0 ? m_FramesPerSecond : kDefaultRate;
  return S_OK;
}

STDMETHODIMP CPulseRegulatorFilter::SetMarkRepeats(bool mark)
{
  // When false, repeats go out as full copies of the picture.
  m_MarkRepeats = mark;
  return S_OK;
}
