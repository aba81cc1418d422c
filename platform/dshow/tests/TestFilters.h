// A source that sends a list of frames and a sink that records what it receives, built on
// the base classes as a filter module's filters are.
#pragma once

#include "streams.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

DEFINE_GUID(CLSID_TestSource, 0x5D0C3E10, 0x7A21, 0x4C55, 0x9B, 0x0E, 0x61, 0x2F, 0x4D, 0x83, 0x10, 0xA1);
DEFINE_GUID(CLSID_TestSink, 0x5D0C3E11, 0x7A21, 0x4C55, 0x9B, 0x0E, 0x61, 0x2F, 0x4D, 0x83, 0x10, 0xA1);

struct TestFrame {
  REFERENCE_TIME start;
  REFERENCE_TIME end;
  // The sample's bytes; without them the sample is filled with its number.
  std::vector<BYTE> data = {};
};

class CTestSourceStream : public CSourceStream {
public:
  CTestSourceStream(HRESULT* result, CSource* filter);

  // The frames of every run; the frame at failAt fails with the failure instead.
  void SetFrames(const std::vector<TestFrame>& frames, int failAt = -1, HRESULT failure = E_FAIL);
  // A VIDEOINFO type of this size, as the source offers by default: RGB32 then RGB24.
  static void MakeType(CMediaType* type, const GUID& subtype, WORD bitCount, LONG width, LONG height);
  // The types offered and accepted from now on, in this order, in place of the default ones.
  void Offer(const std::vector<CMediaType>& types) { m_Offered = types; }

  HRESULT GetMediaType(int position, CMediaType* type) override;
  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;

protected:
  HRESULT OnThreadCreate() override;
  HRESULT FillBuffer(IMediaSample* sample) override;

private:
  std::vector<TestFrame> m_Frames;
  std::vector<CMediaType> m_Offered;
  int m_FailAt = -1;
  HRESULT m_Failure = E_FAIL;
  size_t m_Next = 0;
};

class CTestSource : public CSource {
public:
  CTestSource(LPUNKNOWN outer, HRESULT* result);
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* result);
  CTestSourceStream* Stream() { return m_pStream; }

private:
  CTestSourceStream* m_pStream;
};

struct ReceivedSample {
  REFERENCE_TIME start = 0;
  REFERENCE_TIME end = 0;
  HRESULT timeResult = S_OK;
  BYTE firstByte = 0;
  LONG size = 0;
  bool discontinuity = false;
};

class CTestSink;

class CTestSinkPin : public CBaseInputPin {
public:
  CTestSinkPin(CTestSink* filter, CCritSec* lock, HRESULT* result);

  HRESULT CheckMediaType(const CMediaType* type) override;
  STDMETHODIMP GetAllocator(IMemAllocator** allocator) override;
  STDMETHODIMP NotifyAllocator(IMemAllocator* allocator, BOOL readOnly) override;
  STDMETHODIMP Receive(IMediaSample* sample) override;
  STDMETHODIMP EndOfStream() override;

private:
  CTestSink* m_pSink;
};

class CTestSink : public CBaseFilter {
public:
  CTestSink(LPUNKNOWN outer, HRESULT* result);
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* result);

  int GetPinCount() override { return 1; }
  CBasePin* GetPin(int index) override { return index == 0 ? &m_Pin : nullptr; }
  STDMETHODIMP Stop() override;

  // The types the pin accepts: those matching one of these partial types.
  void Accept(const std::vector<CMediaType>& types);
  // The sink's own allocator grants at most this many bytes per buffer (0: no limit); an
  // insisting sink refuses every other allocator.
  void LimitAllocator(LONG bytes, bool insist);
  // Holds the streaming thread this long after the sample of this index of a run, as a
  // slow filter downstream would.
  void DelayAfter(size_t index, DWORD milliseconds);
  // Waits until the stream ended, or the time passed; the samples of the current run.
  bool WaitForEnd(DWORD milliseconds);
  std::vector<ReceivedSample> Samples();
  int EndsOfStream();

private:
  friend class CTestSinkPin;
  CCritSec m_Lock;
  CTestSinkPin m_Pin;
  std::vector<CMediaType> m_Accepted;
  LONG m_Limit = 0;
  bool m_Insist = false;
  size_t m_DelayIndex = SIZE_MAX;
  DWORD m_Delay = 0;
  std::mutex m_Mutex;
  std::condition_variable m_Changed;
  std::vector<ReceivedSample> m_Samples;
  int m_Ends = 0;
};
