/*
 * Carries samples from the input pin through a derived class's Transform to the output pin, all on
 * the upstream thread. m_FilterLock guards state and connections, while m_ReceiveLock keeps
 * samples, end of stream and the start and stop hooks apart. Where both are held, the filter lock
 * is taken first. Flushes pass without the receive lock, because the thread holding it may be
 * blocked downstream.
 */
#include "CStreamTransformFilter.h"

#include <algorithm>

CStreamTransformInput::CStreamTransformInput(CStreamTransformFilter* filter, HRESULT* result, LPCWSTR name)
    : CBaseInputPin(NAME("Transform input"), filter, &filter->m_FilterLock, result, name), m_pTransform(filter)
{
}

HRESULT CStreamTransformInput::CheckMediaType(const CMediaType* type)
{
  return m_pTransform->CheckInputType(type);
}

HRESULT CStreamTransformInput::CompleteConnect(IPin* receivePin)
{
  HRESULT result = CBaseInputPin::CompleteConnect(receivePin);
  // An output agreed for another input may no longer fit.
  IPin* output = m_pTransform->m_pOutput->GetConnected();
  if (SUCCEEDED(result) && output && m_pTransform->CheckTransform(&CurrentMediaType(), &m_pTransform->OutputType()) != S_OK)
    result = VFW_E_TYPE_NOT_ACCEPTED;
  return result;
}

STDMETHODIMP CStreamTransformInput::Receive(IMediaSample* sample)
{
  CAutoLock lock(&m_pTransform->m_ReceiveLock);
  HRESULT result = CBaseInputPin::Receive(sample);
  // S_FALSE, the answer during a flush, must also go back upstream unchanged, so the test is
  // against S_OK and not for failure.
  if (result != S_OK)
    return result;
  if (!m_pTransform->m_pOutput->IsConnected())
    return VFW_E_NOT_CONNECTED;
  return m_pTransform->Transform(sample);
}

STDMETHODIMP CStreamTransformInput::EndOfStream()
{
  CAutoLock lock(&m_pTransform->m_ReceiveLock);
  HRESULT result = CheckStreaming();
  if (result != S_OK)
    return result;
  // Runs under the receive lock, after the last sample is done. Whatever the filter holds back
  // must go out before the end of stream, which is passed on even if this call fails.
  m_pTransform->EndOfStreamReached();
  return m_pTransform->m_pOutput->DeliverEndOfStream();
}

STDMETHODIMP CStreamTransformInput::BeginFlush()
{
  // The input refuses new samples first; the flush downstream then frees a Transform blocked in
  // delivery. Waiting for m_ReceiveLock here could deadlock with that Transform.
  HRESULT result = CBaseInputPin::BeginFlush();
  return FAILED(result) ? result : m_pTransform->m_pOutput->DeliverBeginFlush();
}

STDMETHODIMP CStreamTransformInput::EndFlush()
{
  // The reverse order of BeginFlush: downstream is ready again before the input lets samples in.
  // The input's flush is ended even when downstream fails, and the downstream error is the one
  // reported.
  HRESULT result = m_pTransform->m_pOutput->DeliverEndFlush();
  HRESULT ended = CBaseInputPin::EndFlush();
  return FAILED(result) ? result : ended;
}

STDMETHODIMP CStreamTransformInput::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate)
{
  CBasePin::NewSegment(start, stop, rate);
  return m_pTransform->m_pOutput->DeliverNewSegment(start, stop, rate);
}

CStreamTransformOutput::CStreamTransformOutput(CStreamTransformFilter* filter, HRESULT* result, LPCWSTR name)
    : CBaseOutputPin(NAME("Transform output"), filter, &filter->m_FilterLock, result, name), m_pTransform(filter)
{
}

HRESULT CStreamTransformOutput::CheckMediaType(const CMediaType* type)
{
  if (!m_pTransform->IsInputConnected())
    return VFW_E_NOT_CONNECTED;
  return m_pTransform->CheckTransform(&m_pTransform->InputType(), type);
}

HRESULT CStreamTransformOutput::GetMediaType(int position, CMediaType* type)
{
  // A filter that proposes types unconnected has its GetOutputType called without a valid input
  // type.
  if (!m_pTransform->IsInputConnected() && !m_pTransform->ProposesUnconnected())
    return VFW_E_NOT_CONNECTED;
  if (position < 0)
    return E_INVALIDARG;
  return m_pTransform->GetOutputType(position, type);
}

HRESULT CStreamTransformOutput::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request)
{
  ALLOCATOR_PROPERTIES wanted = *request;
  // The downstream request can only be raised: one buffer of 0 bytes with alignment 0 becomes two
  // buffers of at least 1 byte with alignment 1.
  wanted.cBuffers = std::max<LONG>(wanted.cBuffers, 2);
  wanted.cbBuffer = std::max<LONG>(wanted.cbBuffer, std::max<LONG>(m_pTransform->GetOutputBufferSize(), 1));
  wanted.cbAlign = std::max<LONG>(wanted.cbAlign, 1);
  ALLOCATOR_PROPERTIES actual = {};
  HRESULT result = allocator->SetProperties(&wanted, &actual);
  if (FAILED(result))
    return result;
  // An allocator may succeed and still grant less than asked, and a short buffer could not hold an
  // output sample.
  return actual.cbBuffer < wanted.cbBuffer ? E_FAIL : S_OK;
}

CStreamTransformFilter::CStreamTransformFilter(const TCHAR* name, LPUNKNOWN outer, REFCLSID clsid, LPCWSTR inputName,
                                               LPCWSTR outputName)
    : CBaseFilter(name, outer, &m_FilterLock, clsid)
{
  HRESULT result = S_OK;
  m_pInput = new CStreamTransformInput(this, &result, inputName);
  m_pOutput = new CStreamTransformOutput(this, &result, outputName);
}

CStreamTransformFilter::~CStreamTransformFilter()
{
  // The pins refer to m_FilterLock, which as a member outlives this destructor body.
  delete m_pInput;
  delete m_pOutput;
}

CBasePin* CStreamTransformFilter::GetPin(int index)
{
  if (index == 0)
    return m_pInput;
  if (index == 1)
    return m_pOutput;
  return nullptr;
}

STDMETHODIMP CStreamTransformFilter::Stop()
{
  // The base stops before m_ReceiveLock is taken: a Transform waiting for an output buffer holds
  // that lock and is released only by the decommit. StopStreaming follows on every Stop, even
  // without an earlier StartStreaming, so overrides must allow for that.
  HRESULT result = CBaseFilter::Stop();
  // The allocators are decommitted now, so a pending Transform has returned.
  CAutoLock lock(&m_ReceiveLock);
  StopStreaming();
  return result;
}

STDMETHODIMP CStreamTransformFilter::Pause()
{
  CAutoLock lock(&m_FilterLock);
  // Going from running to paused skips this, and so does a filter with a pin unconnected. If
  // StartStreaming fails, the filter stays stopped.
  if (m_State == State_Stopped && m_pInput->IsConnected() && m_pOutput->IsConnected()) {
    CAutoLock receive(&m_ReceiveLock);
    HRESULT result = StartStreaming();
    if (FAILED(result))
      return result;
  }
  return CBaseFilter::Pause();
}

HRESULT CStreamTransformFilter::NewOutputSample(IMediaSample** sample, REFERENCE_TIME start, REFERENCE_TIME end,
                                                LONG length)
{
  // May block until downstream returns a buffer. On success the caller owns one reference and
  // releases it after DeliverOutput; each sample is marked as a sync point, so a filter making
  // dependent frames has to clear that itself.
  HRESULT result = m_pOutput->GetDeliveryBuffer(sample, &start, &end, 0);
  if (FAILED(result))
    return result;
  if (length > (*sample)->GetSize()) {
    (*sample)->Release();
    *sample = nullptr;
    return VFW_E_BUFFER_OVERFLOW;
  }
  (*sample)->SetTime(&start, &end);
  (*sample)->SetActualDataLength(length);
  (*sample)->SetSyncPoint(TRUE);
  return S_OK;
}

HRESULT CStreamTransformFilter::DeliverOutput(IMediaSample* sample)
{
  return m_pOutput->Deliver(sample);
}

const BITMAPINFOHEADER* VideoBitmapHeader(const AM_MEDIA_TYPE* type)
{
  if (!type || type->majortype != MEDIATYPE_Video || !type->pbFormat)
    return nullptr;
  // The size check covers the fixed structure only, not a palette or extra data behind it. The
  // pointer leads into the type's own format block and is valid only as long as that block.
  if (type->formattype == FORMAT_VideoInfo && type->cbFormat >= sizeof(VIDEOINFOHEADER))
    return &reinterpret_cast<const VIDEOINFOHEADER*>(type->pbFormat)->bmiHeader;
  if (type->formattype == FORMAT_VideoInfo2 && type->cbFormat >= sizeof(VIDEOINFOHEADER2))
    return &reinterpret_cast<const VIDEOINFOHEADER2*>(type->pbFormat)->bmiHeader;
  return nullptr;
}

REFERENCE_TIME VideoFrameTime(const AM_MEDIA_TYPE* type)
{
  if (!VideoBitmapHeader(type))
    return 0;
  if (type->formattype == FORMAT_VideoInfo)
    return reinterpret_cast<const VIDEOINFOHEADER*>(type->pbFormat)->AvgTimePerFrame;
  // The header check has left just the two known formats, so this one must be FORMAT_VideoInfo2.
  return reinterpret_cast<const VIDEOINFOHEADER2*>(type->pbFormat)->AvgTimePerFrame;
}
