/*
 * Runs the streaming thread's work for one track: it opens the reader, announces a segment and
 * fills samples until Read returns false. For a seek, Interrupt halts the thread, the filter moves
 * the positions, and Resume starts a new segment. mLock guards the reader and the segment's start
 * against calls from other threads.
 */
#include "CQuickTimePin.h"

CQuickTimePin::CQuickTimePin(const TCHAR* objectName, HRESULT* result, CSeekableSource* filter, LPCWSTR name,
                             CQuickTimeMovie* movie, CQuickTimeTrack* track)
    : CSingleBufferStream(objectName, result, filter, name), mMovie(movie), mTrack(track), mSource(filter)
{
}

STDMETHODIMP CQuickTimePin::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (!object)
    return E_POINTER;
  if (iid == IID_IMediaSeeking)
    return mSource->NonDelegatingQueryInterface(iid, object);
  return CSingleBufferStream::NonDelegatingQueryInterface(iid, object);
}

STDMETHODIMP CQuickTimePin::Notify(IBaseFilter*, Quality quality)
{
  CAutoLock lock(&mLock);
  // Late counts 100-nanosecond units, so 500000 skips 0.05 seconds; early samples change nothing.
  if (quality.Late > 0)
    mTrack->MoveForward(double(quality.Late) * 1e-7);
  return S_OK;
}

void CQuickTimePin::Interrupt()
{
  if (!ThreadExists())
    return;
  mInterrupted = true;
  // Flushing frees a thread that waits on downstream, so it sees the request.
  DeliverBeginFlush();
  // The thread is halted but not ended, since ending it would run OnThreadDestroy and send the
  // track back to the start.
  Stop();
}

void CQuickTimePin::Resume()
{
  if (!mInterrupted)
    return;
  mInterrupted = false;
  DeliverEndFlush();
  // This sends the thread back into its loop, which begins with OnThreadStartPlay.
  Pause();
}

HRESULT CQuickTimePin::OnThreadCreate()
{
  CAutoLock lock(&mLock);
  if (!mTrack->IsOpen())
    mTrack->Open();
  return S_OK;
}

HRESULT CQuickTimePin::OnThreadDestroy()
{
  CAutoLock lock(&mLock);
  mTrack->Close();
  return S_OK;
}

HRESULT CQuickTimePin::OnThreadStartPlay()
{
  REFERENCE_TIME start = 0, stop = 0;
  {
    CAutoLock lock(&mLock);
    start = mSegmentStart = REFERENCE_TIME(mTrack->GetPosition() * 1e7);
    stop = CSeekableSource::ToReferenceTime(mTrack->GetStopPosition());
    mSegmentBegins = true;
  }
  return DeliverNewSegment(start, stop, 1.0);
}

HRESULT CQuickTimePin::FillBuffer(IMediaSample* sample)
{
  CAutoLock lock(&mLock);
  // A new format must be in place before Read writes the picture.
  ApplySampleType(sample);
  BYTE* buffer = nullptr;
  if (FAILED(sample->GetPointer(&buffer)) || !buffer)
    return S_FALSE;
  long size = sample->GetSize();
  double start = 0, stop = 0;
  bool continuous = false;
  // The base delivers the end of the stream for S_FALSE.
  if (!mTrack->Read(buffer, size, start, stop, continuous))
    return S_FALSE;
  sample->SetActualDataLength(LONG(size));
  // In a segment that starts at 2.5 seconds, a sample at 3.0 seconds gets media time 30000000 and
  // stream time 5000000.
  REFERENCE_TIME startTime = REFERENCE_TIME(start * 1e7), stopTime = REFERENCE_TIME(stop * 1e7);
  sample->SetMediaTime(&startTime, &stopTime);
  // Stream times count from the segment's start, so nothing waits after a seek.
  startTime -= mSegmentStart;
  stopTime -= mSegmentStart;
  sample->SetTime(&startTime, &stopTime);
  sample->SetDiscontinuity(!continuous || mSegmentBegins);
  mSegmentBegins = false;
  return S_OK;
}
