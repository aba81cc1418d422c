// A sink that records everything a source sends it, in order: segments, samples with
// their times and bytes, flushes and the end of the stream. It can hold the stream still
// after some samples, until a flush lets it go.
#pragma once

#include "streams.h"

#include <condition_variable>
#include <mutex>
#include <vector>

DEFINE_GUID(CLSID_RecordingSink, 0x3B8E5A21, 0x6C4D, 0x4F10, 0x9A, 0x73, 0x2E, 0x51, 0xC0, 0x8D, 0x44, 0x19);

struct SinkRecord {
  enum Kind { kSample, kSegment, kFlush } kind = kSample;
  REFERENCE_TIME start = 0;
  REFERENCE_TIME stop = 0;
  REFERENCE_TIME mediaStart = 0;
  REFERENCE_TIME mediaStop = 0;
  bool discontinuity = false;
  LONG bufferSize = 0;
  std::vector<BYTE> bytes;
};

class CRecordingSink;

class CRecordingPin : public CBaseInputPin {
public:
  CRecordingPin(CRecordingSink* sink, CCritSec* lock, HRESULT* result);

  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT GetMediaType(int position, CMediaType* type) override;
  STDMETHODIMP Receive(IMediaSample* sample) override;
  STDMETHODIMP EndOfStream() override;
  STDMETHODIMP BeginFlush() override;
  STDMETHODIMP NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;

private:
  CRecordingSink* mSink;
};

class CRecordingSink : public CBaseFilter {
public:
  CRecordingSink(const GUID& majorType, HRESULT* result);

  int GetPinCount() override { return 1; }
  CBasePin* GetPin(int index) override { return index == 0 ? &mPin : nullptr; }

  // The only types the pin takes and proposes; with none, any type of the major type.
  void Accept(const std::vector<CMediaType>& types) { mTypes = types; }
  // The sample after so many blocks until the next flush.
  void HoldAfter(int samples) { mHoldAfter = samples; }
  bool WaitForEnd(int milliseconds);
  bool WaitUntilHeld(int milliseconds);
  std::vector<SinkRecord> Records();
  std::vector<SinkRecord> Samples();

private:
  friend class CRecordingPin;
  GUID mMajorType;
  CCritSec mLock;
  CRecordingPin mPin;
  std::vector<CMediaType> mTypes;
  std::mutex mMutex;
  std::condition_variable mChanged;
  std::vector<SinkRecord> mRecords;
  int mSamples = 0;
  int mHoldAfter = -1;
  bool mHeld = false;
  int mEnds = 0;
};
