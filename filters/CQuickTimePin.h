// What the QuickTime source's video and sound pins share: the track they read under
// their own lock, skipping ahead for late samples, and the restart of the stream as a new
// segment after a seek.
#pragma once

#include "CQuickTimeMovie.h"
#include "CSeekableSource.h"
#include "CSingleBufferStream.h"

class CQuickTimePin : public CSingleBufferStream {
public:
  CQuickTimePin(const TCHAR* objectName, HRESULT* result, CSeekableSource* filter, LPCWSTR name,
                CQuickTimeMovie* movie, CQuickTimeTrack* track);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;
  // A positive lateness moves the track forward by as much.
  STDMETHODIMP Notify(IBaseFilter* self, Quality quality) override;

  // Held while the track's positions change.
  CCritSec* TrackLock() { return &mLock; }
  // A seek flushes downstream and halts the streaming thread, then lets it go on from the
  // new position; both are called under the filter's lock.
  void Interrupt();
  void Resume();

protected:
  HRESULT OnThreadCreate() override;
  HRESULT OnThreadDestroy() override;
  // Every run of samples is a segment that starts at the track's position.
  HRESULT OnThreadStartPlay() override;
  HRESULT FillBuffer(IMediaSample* sample) override;
  // Takes on a media type that downstream attached to the sample.
  virtual void ApplySampleType(IMediaSample*) {}

  CCritSec mLock;
  CQuickTimeMovie* mMovie;
  CQuickTimeTrack* mTrack;

private:
  CSeekableSource* mSource;
  REFERENCE_TIME mSegmentStart = 0;
  bool mSegmentBegins = true;
  bool mInterrupted = false;
};
