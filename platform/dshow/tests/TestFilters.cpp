/*
 * Gives tests a source that plays a prepared list of frames and a sink that writes down what
 * arrives. The source's thread calls FillBuffer until the list ends or the chosen frame fails; the
 * sink's pin records each sample that the base class lets through and counts the ends of stream.
 * The test's thread waits with WaitForEnd and reads copies of the record, which m_Mutex guards.
 * Types and allocator limits are read without that mutex, so they are set before the pins connect,
 * and results are read before Stop, which clears them.
 */
#include "TestFilters.h"

#include <chrono>
#include <cstring>

namespace {

// A memory allocator that grants no more than a limit per buffer.
class CLimitedAllocator : public CMemAllocator {
public:
  explicit CLimitedAllocator(LONG limit) : CMemAllocator(NAME("Limited allocator"), nullptr, nullptr), m_Limit(limit) {}
  STDMETHODIMP SetProperties(ALLOCATOR_PROPERTIES* request, ALLOCATOR_PROPERTIES* actual) override
  {
    if (!request)
      return E_POINTER;
    // The limit goes into a copy, so the caller's request stays as it was. The caller learns of a
    // smaller grant only from the actual properties.
    ALLOCATOR_PROPERTIES limited = *request;
    if (m_Limit && limited.cbBuffer > m_Limit)
      limited.cbBuffer = m_Limit;
    return CMemAllocator::SetProperties(&limited, actual);
  }

private:
  LONG m_Limit;
};

} // namespace

CTestSourceStream::CTestSourceStream(HRESULT* result, CSource* filter)
    : CSourceStream(NAME("Test source stream"), result, filter, u"Output")
{
}

// The worker thread reads these without a lock, so they are set while the source is stopped. A
// failAt of -1 matches no frame.
void CTestSourceStream::SetFrames(const std::vector<TestFrame>& frames, int failAt, HRESULT failure)
{
  m_Frames = frames;
  m_FailAt = failAt;
  m_Failure = failure;
}

void CTestSourceStream::MakeType(CMediaType* type, const GUID& subtype, WORD bitCount, LONG width, LONG height)
{
  type->InitMediaType();
  type->SetType(&MEDIATYPE_Video);
  type->SetSubtype(&subtype);
  type->SetFormatType(&FORMAT_VideoInfo);
  auto* info = reinterpret_cast<VIDEOINFO*>(type->AllocFormatBuffer(sizeof(VIDEOINFO)));
  info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info->bmiHeader.biWidth = width;
  info->bmiHeader.biHeight = height;
  info->bmiHeader.biPlanes = 1;
  info->bmiHeader.biBitCount = bitCount;
  // 64x48 at 32 bits gives 64 * 48 * 32 / 8 = 12288 bytes. Rows get no padding, so a 24-bit width
  // must make rows a multiple of four bytes, as 64 * 3 = 192 does.
  info->bmiHeader.biSizeImage = DWORD(width * height * bitCount / 8);
  info->AvgTimePerFrame = 1000000;
  // DecideBufferSize later takes the buffer size from this value.
  type->SetSampleSize(info->bmiHeader.biSizeImage);
}

HRESULT CTestSourceStream::GetMediaType(int position, CMediaType* type)
{
  if (position < 0)
    return E_INVALIDARG;
  // An offered list replaces the defaults entirely. The end is told by VFW_S_NO_MORE_ITEMS, which
  // is a success code, so callers have to compare with S_OK.
  if (!m_Offered.empty()) {
    if (size_t(position) >= m_Offered.size())
      return VFW_S_NO_MORE_ITEMS;
    *type = m_Offered[size_t(position)];
    return S_OK;
  }
  if (position > 1)
    return VFW_S_NO_MORE_ITEMS;
  if (position == 0)
    MakeType(type, MEDIASUBTYPE_RGB32, 32, 64, 48);
  else
    MakeType(type, MEDIASUBTYPE_RGB24, 24, 64, 48);
  return S_OK;
}

HRESULT CTestSourceStream::CheckMediaType(const CMediaType* type)
{
  // Offered types must match exactly, while the default check lets any picture size through.
  if (!m_Offered.empty()) {
    for (const CMediaType& offered : m_Offered)
      if (*type == offered)
        return S_OK;
    return E_FAIL;
  }
  if (*type->Type() != MEDIATYPE_Video || *type->FormatType() != FORMAT_VideoInfo ||
      type->FormatLength() < sizeof(VIDEOINFOHEADER))
    return E_FAIL;
  return *type->Subtype() == MEDIASUBTYPE_RGB32 || *type->Subtype() == MEDIASUBTYPE_RGB24 ? S_OK : E_FAIL;
}

HRESULT CTestSourceStream::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request)
{
  request->cBuffers = 1;
  request->cbBuffer = LONG(m_mt.GetSampleSize());
  ALLOCATOR_PROPERTIES actual;
  HRESULT result = allocator->SetProperties(request, &actual);
  if (FAILED(result))
    return result;
  // SetProperties may succeed and still grant less, as the limited allocator does. Such a buffer
  // could not hold a whole picture, so the connection is refused.
  return actual.cbBuffer < request->cbBuffer ? E_FAIL : S_OK;
}

HRESULT CTestSourceStream::OnThreadCreate()
{
  // Each run starts a new thread and so sends the list from its first frame again.
  m_Next = 0;
  return S_OK;
}

HRESULT CTestSourceStream::FillBuffer(IMediaSample* sample)
{
  // S_FALSE makes the base class end the stream. This test comes first, so a failAt at or beyond
  // the list's length has no effect.
  if (m_Next >= m_Frames.size())
    return S_FALSE;
  if (int(m_Next) == m_FailAt)
    return m_Failure;
  BYTE* buffer = nullptr;
  sample->GetPointer(&buffer);
  const TestFrame& frame = m_Frames[m_Next];
  if (frame.data.empty()) {
    // The first frame is filled with 1, the second with 2. memset keeps the low byte only, so the
    // 256th is filled with 0.
    memset(buffer, int(m_Next + 1), size_t(sample->GetSize()));
  } else {
    // Data larger than the buffer fails the frame instead of writing past the end.
    if (frame.data.size() > size_t(sample->GetSize()))
      return E_FAIL;
    memcpy(buffer, frame.data.data(), frame.data.size());
    sample->SetActualDataLength(LONG(frame.data.size()));
  }
  ++m_Next;
  // SetTime takes pointers to values that are not const, hence the copies.
  REFERENCE_TIME start = frame.start;
  REFERENCE_TIME end = frame.end;
  sample->SetTime(&start, &end);
  return S_OK;
}

// The stream's base constructor adds the pin to this filter, and CSource deletes its pins, so
// m_pStream owns nothing.
CTestSource::CTestSource(LPUNKNOWN outer, HRESULT* result)
    : CSource(NAME("Test source"), outer, CLSID_TestSource, result), m_pStream(new CTestSourceStream(result, this))
{
}

CUnknown* CTestSource::CreateInstance(LPUNKNOWN outer, HRESULT* result)
{
  return new CTestSource(outer, result);
}

CTestSinkPin::CTestSinkPin(CTestSink* filter, CCritSec* lock, HRESULT* result)
    : CBaseInputPin(NAME("Test sink pin"), filter, lock, result, u"Input"), m_pSink(filter)
{
}

HRESULT CTestSinkPin::CheckMediaType(const CMediaType* type)
{
  if (m_pSink->m_Accepted.empty())
    return *type->Type() == MEDIATYPE_Video ? S_OK : S_FALSE;
  for (const CMediaType& accepted : m_pSink->m_Accepted)
    if (type->MatchesPartial(&accepted))
      return S_OK;
  return S_FALSE;
}

STDMETHODIMP CTestSinkPin::GetAllocator(IMemAllocator** allocator)
{
  if (!allocator)
    return E_POINTER;
  CAutoLock lock(m_pLock);
  // Once m_pAllocator is set, the base class hands it out instead of making a plain one. The
  // AddRef is the pin's own reference, since the new object starts at zero.
  if (!m_pAllocator && m_pSink->m_Limit) {
    m_pAllocator = new CLimitedAllocator(m_pSink->m_Limit);
    m_pAllocator->AddRef();
  }
  return CBaseInputPin::GetAllocator(allocator);
}

STDMETHODIMP CTestSinkPin::NotifyAllocator(IMemAllocator* allocator, BOOL readOnly)
{
  // Compared before the base call, because that call stores the given allocator in m_pAllocator.
  if (m_pSink->m_Insist && allocator != m_pAllocator)
    return E_FAIL;
  return CBaseInputPin::NotifyAllocator(allocator, readOnly);
}

STDMETHODIMP CTestSinkPin::Receive(IMediaSample* sample)
{
  // Held across the check, so a sample of a run that is stopping is recorded before Stop clears.
  std::lock_guard<std::mutex> lock(m_pSink->m_Mutex);
  // The base class refuses samples while the pin is stopped or flushing; S_FALSE counts as a
  // refusal too, so nothing is recorded then.
  HRESULT result = CBaseInputPin::Receive(sample);
  if (result != S_OK)
    return result;
  ReceivedSample received;
  // A sample may carry no times, so the result is kept beside them for the test to check.
  received.timeResult = sample->GetTime(&received.start, &received.end);
  BYTE* buffer = nullptr;
  sample->GetPointer(&buffer);
  received.size = sample->GetActualDataLength();
  received.firstByte = received.size > 0 ? buffer[0] : 0;
  received.discontinuity = sample->IsDiscontinuity() == S_OK;
  m_pSink->m_Samples.push_back(received);
  // The index of the sample just added; the default SIZE_MAX never matches. The mutex stays held
  // during the sleep, so Samples and the clearing in Stop wait as well.
  if (m_pSink->m_Samples.size() - 1 == m_pSink->m_DelayIndex)
    Sleep(m_pSink->m_Delay);
  return S_OK;
}

STDMETHODIMP CTestSinkPin::EndOfStream()
{
  {
    std::lock_guard<std::mutex> lock(m_pSink->m_Mutex);
    ++m_pSink->m_Ends;
  }
  // Sent after the mutex is free, so a woken WaitForEnd can take it at once.
  m_pSink->m_Changed.notify_all();
  // The graph waits for this event from its renderers before it tells the application that
  // playback is complete.
  return m_pSink->NotifyEvent(EC_COMPLETE, S_OK, 0);
}

CTestSink::CTestSink(LPUNKNOWN outer, HRESULT* result)
    : CBaseFilter(NAME("Test sink"), outer, &m_Lock, CLSID_TestSink), m_Pin(this, &m_Lock, result)
{
}

CUnknown* CTestSink::CreateInstance(LPUNKNOWN outer, HRESULT* result)
{
  return new CTestSink(outer, result);
}

// A new run records afresh.
STDMETHODIMP CTestSink::Stop()
{
  // The base class stops the pin first, so a Receive that comes after the clearing is refused and
  // leaves the record empty.
  HRESULT result = CBaseFilter::Stop();
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_Samples.clear();
  m_Ends = 0;
  return result;
}

void CTestSink::Accept(const std::vector<CMediaType>& types)
{
  m_Accepted = types;
}

void CTestSink::LimitAllocator(LONG bytes, bool insist)
{
  m_Limit = bytes;
  m_Insist = insist;
}

void CTestSink::DelayAfter(size_t index, DWORD milliseconds)
{
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_DelayIndex = index;
  m_Delay = milliseconds;
}

bool CTestSink::WaitForEnd(DWORD milliseconds)
{
  std::unique_lock<std::mutex> lock(m_Mutex);
  // The condition is tested before waiting, so an end that came earlier is not missed. A timeout
  // returns false.
  return m_Changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_Ends > 0; });
}

std::vector<ReceivedSample> CTestSink::Samples()
{
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_Samples;
}

int CTestSink::EndsOfStream()
{
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_Ends;
}
