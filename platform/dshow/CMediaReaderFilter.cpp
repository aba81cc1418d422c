/*
 * Turns a media file into up to two output pins, each decoding its own stream, with one seek
 * position and stop time held by the filter. OpenFile builds the pins and CloseFile takes them
 * away. SetPositions, on the application's thread, only records the target and leaves a request in
 * each pin; the pin's streaming thread picks it up in TakeSeek at its next FillBuffer. The
 * position and the stop time cross between these threads as atomics. The filter keeps file time,
 * while samples go out relative to the last seek target.
 */
#include "CMediaReaderFilter.h"

#include "dshow_readers.h"

#include <algorithm>
#include <cstring>

CMediaReaderPin::CMediaReaderPin(CMediaReaderFilter* filter, HRESULT* result, LPCWSTR name, bool reportsPosition)
    : CSourceStream(NAME("Media reader pin"), result, filter, name), m_pReader(filter),
      m_bReportsPosition(reportsPosition)
{
}

STDMETHODIMP CMediaReaderPin::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  // Seeking belongs to the whole file, so a pin answers with the filter's interface rather than
  // one of its own.
  if (iid == IID_IMediaSeeking)
    return m_pReader->NonDelegatingQueryInterface(iid, object);
  return CSourceStream::NonDelegatingQueryInterface(iid, object);
}

HRESULT CMediaReaderPin::GetMediaType(CMediaType* type)
{
  *type = m_Stream.Type();
  return S_OK;
}

HRESULT CMediaReaderPin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request)
{
  request->cBuffers = std::max(request->cBuffers, LONG(4));
  // A buffer must hold the largest decoded sample; the allocator may grant less than requested,
  // which is why the actual size is checked afterwards.
  request->cbBuffer = std::max(request->cbBuffer, m_Stream.SampleSize());
  ALLOCATOR_PROPERTIES actual;
  HRESULT result = allocator->SetProperties(request, &actual);
  if (FAILED(result))
    return result;
  return actual.cbBuffer < m_Stream.SampleSize() ? E_FAIL : S_OK;
}

HRESULT CMediaReaderPin::OnThreadStartPlay()
{
  // The segment's end is given relative to its start, in the same way as the sample times.
  return DeliverNewSegment(0, m_pReader->StopTime() - m_SegmentStart, 1.0);
}

HRESULT CMediaReaderPin::TakeSeek()
{
  // Fetching and clearing in one atomic step means that a request arriving during the seek below
  // stays for the next call. Several requests made before this point collapse into the last one.
  REFERENCE_TIME position = m_SeekTo.exchange(-1);
  if (position < 0)
    return S_OK;
  HRESULT result = m_Stream.Seek(position);
  if (FAILED(result))
    return result;
  m_SegmentStart = position;
  // What is left of the old chunk belongs to the position before the seek.
  m_Pending = SDecodedChunk();
  if (IsConnected()) {
    // The flush throws out samples already queued downstream; the new segment then restarts time
    // at 0. Seeking to 50,000,000 with a stop time of 200,000,000 announces a segment from 0 to
    // 150,000,000.
    DeliverBeginFlush();
    DeliverEndFlush();
    DeliverNewSegment(0, m_pReader->StopTime() - position, 1.0);
  }
  return S_OK;
}

HRESULT CMediaReaderPin::FillBuffer(IMediaSample* sample)
{
  HRESULT result = TakeSeek();
  if (FAILED(result))
    return result;
  // Samples before the seek target (decoded from the key frame before it) are skipped.
  while (m_Pending.Done() || m_Pending.stop <= m_SegmentStart) {
    // S_FALSE at the end of the file goes back to the caller just as an error does.
    result = m_Stream.Next(m_Pending);
    if (result != S_OK)
      return result;
  }
  // The stop time is tested against the chunk's start, so a chunk that begins before it is still
  // handed out.
  if (m_Pending.start >= m_pReader->StopTime())
    return S_FALSE;
  REFERENCE_TIME start = 0;
  REFERENCE_TIME stop = 0;
  m_Pending.CopyPart(sample, &start, &stop);
  // A chunk may straddle the seek target, so its early part is clamped to 0. With the segment at
  // 50,000,000, a part from 49,800,000 to 50,200,000 is stamped 0 to 200,000. The stop is never
  // less than the start.
  REFERENCE_TIME relativeStart = std::max(start - m_SegmentStart, REFERENCE_TIME(0));
  REFERENCE_TIME relativeStop = std::max(stop - m_SegmentStart, relativeStart);
  sample->SetTime(&relativeStart, &relativeStop);
  sample->SetSyncPoint(TRUE);
  sample->SetDiscontinuity(FALSE);
  // The position is reported in file time, not in the segment's time, because SetPositions and
  // GetCurrentPosition work in file time.
  if (m_bReportsPosition)
    m_pReader->Reached(start);
  return S_OK;
}

CMediaReaderFilter::CMediaReaderFilter(const TCHAR* name, LPUNKNOWN outer, REFCLSID clsid)
    : CSource(name, outer, clsid)
{
}

STDMETHODIMP CMediaReaderFilter::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (iid == IID_IMediaSeeking)
    return GetInterface(static_cast<IMediaSeeking*>(this), object);
  return CSource::NonDelegatingQueryInterface(iid, object);
}

HRESULT CMediaReaderFilter::AddStream(const std::string& path, AVMediaType kind, LPCWSTR name)
{
  HRESULT result = S_OK;
  // The pin count is read before the constructor runs, so it is 0 for the first pin, and that pin
  // reports the position.
  auto* pin = new CMediaReaderPin(this, &result, name, m_iPins == 0);
  if (SUCCEEDED(result))
    result = pin->Open(path, kind);
  if (FAILED(result)) {
    delete pin;
    return result;
  }
  // The streams may differ in length; the longest one sets the file's duration.
  m_Duration = std::max(m_Duration, pin->Duration());
  return S_OK;
}

HRESULT CMediaReaderFilter::OpenFile(const std::string& path)
{
  CAutoLock lock(pStateLock());
  CloseFile();
  HRESULT video = AddStream(path, AVMEDIA_TYPE_VIDEO, u"Video Out");
  HRESULT audio = AddStream(path, AVMEDIA_TYPE_AUDIO, u"Audio Out");
  // One usable stream is enough. If both fail, the video error is returned, unless it only says
  // that there is no video stream; then the audio error tells more.
  if (FAILED(video) && FAILED(audio))
    return video == VFW_E_NO_TYPES ? audio : video;
  // The stop time can be set only now, since AddStream has just found the duration.
  m_Position = 0;
  m_Stop = m_Duration;
  return S_OK;
}

void CMediaReaderFilter::CloseFile()
{
  CAutoLock lock(pStateLock());
  // Works from the last pin down; RemovePin lowers m_iPins, which ends the loop. With no pins it
  // does nothing but reset the times.
  while (m_iPins != 0) {
    CSourceStream* pin = m_paStreams[m_iPins - 1];
    if (IPin* partner = pin->GetConnected()) {
      // Each side drops only its own end of the connection, so both are told.
      partner->Disconnect();
      pin->Disconnect();
    }
    RemovePin(pin);
    m_RemovedPins.emplace_back(pin);
  }
  m_Duration = 0;
  m_Position = 0;
  m_Stop = 0;
}

STDMETHODIMP CMediaReaderFilter::GetCapabilities(DWORD* capabilities)
{
  if (!capabilities)
    return E_POINTER;
  *capabilities = AM_SEEKING_CanSeekAbsolute | AM_SEEKING_CanSeekForwards | AM_SEEKING_CanSeekBackwards |
                  AM_SEEKING_CanGetCurrentPos | AM_SEEKING_CanGetStopPos | AM_SEEKING_CanGetDuration;
  return S_OK;
}

STDMETHODIMP CMediaReaderFilter::CheckCapabilities(DWORD* capabilities)
{
  if (!capabilities)
    return E_POINTER;
  DWORD offered = 0;
  GetCapabilities(&offered);
  DWORD asked = *capabilities;
  *capabilities &= offered;
  // S_OK when everything asked for is offered, S_FALSE when only some of it is, E_FAIL when none
  // is. The caller's flags have by then been narrowed to the offered ones.
  return *capabilities == asked ? S_OK : (*capabilities ? S_FALSE : E_FAIL);
}

STDMETHODIMP CMediaReaderFilter::GetDuration(LONGLONG* duration)
{
  if (!duration)
    return E_POINTER;
  CAutoLock lock(pStateLock());
  if (m_iPins == 0)
    return E_UNEXPECTED;
  *duration = m_Duration;
  return S_OK;
}

STDMETHODIMP CMediaReaderFilter::GetStopPosition(LONGLONG* stop)
{
  if (!stop)
    return E_POINTER;
  *stop = m_Stop;
  return S_OK;
}

STDMETHODIMP CMediaReaderFilter::GetCurrentPosition(LONGLONG* current)
{
  if (!current)
    return E_POINTER;
  *current = m_Position;
  return S_OK;
}

STDMETHODIMP CMediaReaderFilter::SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop,
                                              DWORD stopFlags)
{
  CAutoLock lock(pStateLock());
  // Returns false when the flags leave the value alone. A mode that is neither absolute nor empty
  // adds the value to the given current one: from 30,000,000, a value of -50,000,000 gives
  // -20,000,000, which the clamp below turns into 0.
  auto resolve = [](LONGLONG* value, DWORD flags, REFERENCE_TIME now, REFERENCE_TIME* out) {
    switch (flags & AM_SEEKING_PositioningBitsMask) {
    case AM_SEEKING_NoPositioning:
      return false;
    case AM_SEEKING_AbsolutePositioning:
      *out = *value;
      return true;
    default:
      *out = now + *value;
      return true;
    }
  };
  // Both pointers are checked before anything changes, so a rejected call leaves the positions as
  // they were.
  if ((currentFlags & AM_SEEKING_PositioningBitsMask && !current) || (stopFlags & AM_SEEKING_PositioningBitsMask && !stop))
    return E_POINTER;
  REFERENCE_TIME newStop = m_Stop;
  if (resolve(stop, stopFlags, m_Stop, &newStop))
    m_Stop = std::clamp(newStop, REFERENCE_TIME(0), m_Duration);
  REFERENCE_TIME position = 0;
  if (resolve(current, currentFlags, m_Position, &position)) {
    position = std::clamp(position, REFERENCE_TIME(0), m_Duration);
    m_Position = position;
    // Each pin reads the file by itself, so each needs the request.
    for (int i = 0; i < m_iPins; ++i)
      static_cast<CMediaReaderPin*>(m_paStreams[i])->RequestSeek(position);
  }
  // Callers asking for the time get the absolute, clamped value back, not the one they passed in.
  if (current && (currentFlags & AM_SEEKING_ReturnTime))
    *current = m_Position;
  if (stop && (stopFlags & AM_SEEKING_ReturnTime))
    *stop = m_Stop;
  return S_OK;
}

STDMETHODIMP CMediaReaderFilter::GetPositions(LONGLONG* current, LONGLONG* stop)
{
  if (current)
    *current = m_Position;
  if (stop)
    *stop = m_Stop;
  return S_OK;
}

STDMETHODIMP CMediaReaderFilter::GetAvailable(LONGLONG* earliest, LONGLONG* latest)
{
  if (earliest)
    *earliest = 0;
  if (latest)
    *latest = m_Duration;
  return S_OK;
}
