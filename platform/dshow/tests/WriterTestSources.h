// Sources for the writer graphs: slides as one RGB32 sample each, and a PCM tone.
#pragma once

#include "streams.h"

#include <atomic>
#include <vector>

struct STestSlide {
  BYTE left[3];
  BYTE right[3];
  double seconds;
};

// Fills a top-down RGB24 picture of the slide: its left half one colour, the right another.
void PaintSlide(const STestSlide& slide, LONG width, LONG height, std::vector<BYTE>* rgb24);

// A stream of the writer sources: after its samples it ends its stream or, holding, waits as
// a live source with nothing new until it is stopped.
class CWriterTestStream : public CSourceStream {
public:
  CWriterTestStream(const TCHAR* name, HRESULT* result, CSource* filter, LPCWSTR pinName);

  void Hold() { m_bHolds = true; }
  // Every sample was delivered and the stream waits.
  bool IsHolding() const { return m_bHolding; }

protected:
  HRESULT OnThreadCreate() override;
  // What FillBuffer answers after the last sample.
  HRESULT Finished();

private:
  bool m_bHolds = false;
  std::atomic<bool> m_bHolding{false};
};

class CSlideTestStream : public CWriterTestStream {
public:
  CSlideTestStream(HRESULT* result, CSource* filter, LONG width, LONG height, std::vector<STestSlide> slides);

  HRESULT GetMediaType(CMediaType* type) override;
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;

protected:
  HRESULT OnThreadCreate() override;
  HRESULT FillBuffer(IMediaSample* sample) override;

private:
  LONG m_Width;
  LONG m_Height;
  std::vector<STestSlide> m_Slides;
  size_t m_Next = 0;
  REFERENCE_TIME m_Time = 0;
};

class CToneTestStream : public CWriterTestStream {
public:
  CToneTestStream(HRESULT* result, CSource* filter, DWORD rate, WORD channels, double seconds);

  HRESULT GetMediaType(CMediaType* type) override;
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;

protected:
  HRESULT OnThreadCreate() override;
  HRESULT FillBuffer(IMediaSample* sample) override;

private:
  DWORD m_Rate;
  WORD m_Channels;
  LONGLONG m_Total;
  LONGLONG m_Done = 0;
};

// A source filter with one stream made by the factory.
class CTestSourceFilter : public CSource {
public:
  CTestSourceFilter();
  CWriterTestStream* m_pStream = nullptr;
};

// Makes a slide or tone source, one that holds after its samples if asked; the caller owns
// the reference.
IBaseFilter* MakeSlideSource(LONG width, LONG height, const std::vector<STestSlide>& slides, bool holds = false);
IBaseFilter* MakeToneSource(DWORD rate, WORD channels, double seconds, bool holds = false);
// Whether a source made here holds now.
bool IsHolding(IBaseFilter* source);
