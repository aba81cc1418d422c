// A filter that reads a media file with libavformat and offers its first video and first
// audio stream, decoded, on the pins "Video Out" and "Audio Out", seekable in media time.
// The splitters and the Windows Media reader differ only in how they learn the file.
#pragma once

#include "CMediaFileStream.h"
#include "CSource.h"
#include "CWrittenPositionSeeking.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class CMediaReaderFilter;

class CMediaReaderPin : public CSourceStream {
public:
  // The first pin made tells the filter how far playback has come.
  CMediaReaderPin(CMediaReaderFilter* filter, HRESULT* result, LPCWSTR name, bool reportsPosition);

  HRESULT Open(const std::string& path, AVMediaType kind) { return m_Stream.Open(path, kind); }
  REFERENCE_TIME Duration() const { return m_Stream.Duration(); }
  // Asks the streaming thread to move to a time before its next sample.
  void RequestSeek(REFERENCE_TIME position) { m_SeekTo = position; }

  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;
  HRESULT GetMediaType(CMediaType* type) override;
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;

protected:
  HRESULT OnThreadStartPlay() override;
  HRESULT FillBuffer(IMediaSample* sample) override;

private:
  HRESULT TakeSeek();

  CMediaReaderFilter* m_pReader;
  bool m_bReportsPosition;
  CMediaFileStream m_Stream;
  std::atomic<REFERENCE_TIME> m_SeekTo{-1};
  REFERENCE_TIME m_SegmentStart = 0;
  SDecodedChunk m_Pending;
};

class CMediaReaderFilter : public CSource, public CWrittenPositionSeeking {
public:
  CMediaReaderFilter(const TCHAR* name, LPUNKNOWN outer, REFCLSID clsid);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

  STDMETHODIMP GetCapabilities(DWORD* capabilities) override;
  STDMETHODIMP CheckCapabilities(DWORD* capabilities) override;
  STDMETHODIMP GetDuration(LONGLONG* duration) override;
  STDMETHODIMP GetStopPosition(LONGLONG* stop) override;
  STDMETHODIMP GetCurrentPosition(LONGLONG* current) override;
  STDMETHODIMP SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) override;
  STDMETHODIMP GetPositions(LONGLONG* current, LONGLONG* stop) override;
  STDMETHODIMP GetAvailable(LONGLONG* earliest, LONGLONG* latest) override;

  // From the pins' streaming threads.
  void Reached(REFERENCE_TIME position) { m_Position = position; }
  REFERENCE_TIME StopTime() const { return m_Stop; }

protected:
  // Makes the pins of the file's streams; fails when it has neither video nor audio.
  HRESULT OpenFile(const std::string& path);
  // Removes the pins, disconnecting them first. They are kept until the filter goes, since
  // whoever still holds one counts on the filter, not on the pin.
  void CloseFile();

private:
  HRESULT AddStream(const std::string& path, AVMediaType kind, LPCWSTR name);

  std::vector<std::unique_ptr<CSourceStream>> m_RemovedPins;

  REFERENCE_TIME m_Duration = 0;
  std::atomic<REFERENCE_TIME> m_Position{0};
  std::atomic<REFERENCE_TIME> m_Stop{0};
};
