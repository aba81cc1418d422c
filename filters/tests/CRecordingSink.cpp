/*
 * Writes down what reaches the input pin, on the source's streaming thread, for a test thread to
 * read later. Both sides share the record list and counters under mMutex, and mChanged wakes them
 * when the stream ends, a hold begins or a flush ends one. Accepted types and the hold count are
 * set without the lock, so set them before samples flow.
 */
#include "CRecordingSink.h"

#include <chrono>

CRecordingPin::CRecordingPin(CRecordingSink* sink, CCritSec* lock, HRESULT* result)
    : CBaseInputPin(NAME("Recording pin"), sink, lock, result, u"Input"), mSink(sink)
{
}

HRESULT CRecordingPin::CheckMediaType(const CMediaType* type)
{
  if (mSink->mTypes.empty())
    return *type->Type() == mSink->mMajorType ? S_OK : S_FALSE;
  // The comparison covers the format block too, so a type that differs just in the sign of its
  // height is refused.
  for (const CMediaType& accepted : mSink->mTypes)
    if (accepted == *type)
      return S_OK;
  return S_FALSE;
}

HRESULT CRecordingPin::GetMediaType(int position, CMediaType* type)
{
  if (position < 0)
    return E_INVALIDARG;
  if (size_t(position) >= mSink->mTypes.size())
    return VFW_S_NO_MORE_ITEMS;
  *type = mSink->mTypes[size_t(position)];
  return S_OK;
}

STDMETHODIMP CRecordingPin::Receive(IMediaSample* sample)
{
  // The base class turns samples away while the pin is flushing or stopped; those are not
  // recorded.
  HRESULT result = CBaseInputPin::Receive(sample);
  if (result != S_OK)
    return result;
  SinkRecord record;
  sample->GetTime(&record.start, &record.stop);
  sample->GetMediaTime(&record.mediaStart, &record.mediaStop);
  record.discontinuity = sample->IsDiscontinuity() == S_OK;
  record.bufferSize = sample->GetSize();
  BYTE* buffer = nullptr;
  sample->GetPointer(&buffer);
  // The bytes are copied because the allocator can reuse the buffer once the sample is released.
  record.bytes.assign(buffer, buffer + sample->GetActualDataLength());
  std::unique_lock<std::mutex> lock(mSink->mMutex);
  mSink->mRecords.push_back(std::move(record));
  // With a hold after 3, the third sample is recorded and then blocks here. The wait gives up the
  // mutex, so readers and BeginFlush can still get in.
  if (++mSink->mSamples == mSink->mHoldAfter) {
    mSink->mHeld = true;
    mSink->mChanged.notify_all();
    mSink->mChanged.wait(lock, [this] { return !mSink->mHeld; });
  }
  return S_OK;
}

STDMETHODIMP CRecordingPin::EndOfStream()
{
  {
    std::lock_guard<std::mutex> lock(mSink->mMutex);
    ++mSink->mEnds;
  }
  mSink->mChanged.notify_all();
  return S_OK;
}

STDMETHODIMP CRecordingPin::BeginFlush()
{
  {
    std::lock_guard<std::mutex> lock(mSink->mMutex);
    SinkRecord flush;
    flush.kind = SinkRecord::kFlush;
    mSink->mRecords.push_back(flush);
    mSink->mHeld = false;
    // The count only rises from 1, so -1 stops any further hold.
    mSink->mHoldAfter = -1;
  }
  mSink->mChanged.notify_all();
  return CBaseInputPin::BeginFlush();
}

STDMETHODIMP CRecordingPin::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate)
{
  std::lock_guard<std::mutex> lock(mSink->mMutex);
  SinkRecord record;
  record.kind = SinkRecord::kSegment;
  record.start = start;
  record.stop = stop;
  mSink->mRecords.push_back(record);
  return CBaseInputPin::NewSegment(start, stop, rate);
}

CRecordingSink::CRecordingSink(const GUID& majorType, HRESULT* result)
    : CBaseFilter(NAME("Recording sink"), nullptr, &mLock, CLSID_RecordingSink), mMajorType(majorType),
      mPin(this, &mLock, result)
{
}

// False means the time ran out. The count of ends is not reset, so an end from before a seek
// satisfies this too.
bool CRecordingSink::WaitForEnd(int milliseconds)
{
  std::unique_lock<std::mutex> lock(mMutex);
  return mChanged.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return mEnds > 0; });
}

bool CRecordingSink::WaitUntilHeld(int milliseconds)
{
  std::unique_lock<std::mutex> lock(mMutex);
  return mChanged.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return mHeld; });
}

std::vector<SinkRecord> CRecordingSink::Records()
{
  std::lock_guard<std::mutex> lock(mMutex);
  return mRecords;
}

std::vector<SinkRecord> CRecordingSink::Samples()
{
  std::vector<SinkRecord> samples;
  // Records() returns a copy, so moving out of it leaves the sink's list whole.
  for (SinkRecord& record : Records())
    if (record.kind == SinkRecord::kSample)
      samples.push_back(std::move(record));
  return samples;
}
