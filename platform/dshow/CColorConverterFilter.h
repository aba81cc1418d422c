// The colour space converter: any uncompressed format to any other of the same size.
#pragma once

#include "CStreamTransformFilter.h"
#include "CVideoFrameConverter.h"

class CColorConverterFilter : public CStreamTransformFilter {
public:
  explicit CColorConverterFilter(LPUNKNOWN outer);
  static HRESULT Create(LPUNKNOWN outer, REFIID iid, LPVOID* object);

  HRESULT CheckInputType(const CMediaType* input) override;
  HRESULT CheckTransform(const CMediaType* input, const CMediaType* output) override;
  HRESULT GetOutputType(int position, CMediaType* output) override;
  LONG GetOutputBufferSize() override;
  HRESULT Transform(IMediaSample* input) override;
  HRESULT StartStreaming() override;

private:
  CVideoFrameConverter m_Converter;
};

// Creates a layer filter class and hands out the interface asked for.
template <typename TFilter>
HRESULT CreateLayerFilter(LPUNKNOWN outer, REFIID iid, LPVOID* object)
{
  if (!object)
    return E_POINTER;
  *object = nullptr;
  if (outer)
    return CLASS_E_NOAGGREGATION;
  auto* filter = new (std::nothrow) TFilter(nullptr);
  if (!filter)
    return E_OUTOFMEMORY;
  filter->NonDelegatingAddRef();
  HRESULT result = filter->NonDelegatingQueryInterface(iid, object);
  filter->NonDelegatingRelease();
  return result;
}
