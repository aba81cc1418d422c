// A filter with one input and one output pin that works on the upstream thread: each input
// sample may give any number of output samples (none, one, or a run of frames).
#pragma once

#include "streams.h"

class CStreamTransformFilter;

class CStreamTransformInput : public CBaseInputPin {
public:
  CStreamTransformInput(CStreamTransformFilter* filter, HRESULT* result, LPCWSTR name);

  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT CompleteConnect(IPin* receivePin) override;
  STDMETHODIMP Receive(IMediaSample* sample) override;
  STDMETHODIMP EndOfStream() override;
  STDMETHODIMP BeginFlush() override;
  STDMETHODIMP EndFlush() override;
  STDMETHODIMP NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;

private:
  CStreamTransformFilter* m_pTransform;
};

class CStreamTransformOutput : public CBaseOutputPin {
public:
  CStreamTransformOutput(CStreamTransformFilter* filter, HRESULT* result, LPCWSTR name);

  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT GetMediaType(int position, CMediaType* type) override;
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;

private:
  CStreamTransformFilter* m_pTransform;
};

class CStreamTransformFilter : public CBaseFilter {
public:
  CStreamTransformFilter(const TCHAR* name, LPUNKNOWN outer, REFCLSID clsid, LPCWSTR inputName, LPCWSTR outputName);
  virtual ~CStreamTransformFilter();

  int GetPinCount() override { return 2; }
  CBasePin* GetPin(int index) override;
  STDMETHODIMP Stop() override;
  STDMETHODIMP Pause() override;

  // The types the filter takes in; S_OK or VFW_E_TYPE_NOT_ACCEPTED.
  virtual HRESULT CheckInputType(const CMediaType* input) = 0;
  // Whether the output type can be made from the connected input type.
  virtual HRESULT CheckTransform(const CMediaType* input, const CMediaType* output) = 0;
  // The output types proposed for the connected input, from position 0.
  virtual HRESULT GetOutputType(int position, CMediaType* output) = 0;
  // Whether the output proposes types before the input is connected.
  virtual bool ProposesUnconnected() { return false; }
  // Bytes of one output sample, for the output allocator.
  virtual LONG GetOutputBufferSize() = 0;
  // One input sample, on the upstream thread; output goes through DeliverOutput.
  virtual HRESULT Transform(IMediaSample* input) = 0;
  // At the end of the stream, before it is passed on: deliver what is held back.
  virtual HRESULT EndOfStreamReached() { return S_OK; }
  // Around a run: from stopped to paused and back to stopped.
  virtual HRESULT StartStreaming() { return S_OK; }
  virtual HRESULT StopStreaming() { return S_OK; }

  CMediaType& InputType() { return m_pInput->CurrentMediaType(); }
  CMediaType& OutputType() { return m_pOutput->CurrentMediaType(); }
  BOOL IsInputConnected() const { return m_pInput->IsConnected(); }

protected:
  friend class CStreamTransformInput;
  friend class CStreamTransformOutput;
  // An output sample with the times and data length set; the caller fills and delivers it.
  HRESULT NewOutputSample(IMediaSample** sample, REFERENCE_TIME start, REFERENCE_TIME end, LONG length);
  HRESULT DeliverOutput(IMediaSample* sample);

  CCritSec m_FilterLock;
  CCritSec m_ReceiveLock;
  CStreamTransformInput* m_pInput = nullptr;
  CStreamTransformOutput* m_pOutput = nullptr;
};

// Helpers of the video filters: the bitmap header of a video type, and its frame size.
const BITMAPINFOHEADER* VideoBitmapHeader(const AM_MEDIA_TYPE* type);
REFERENCE_TIME VideoFrameTime(const AM_MEDIA_TYPE* type);
