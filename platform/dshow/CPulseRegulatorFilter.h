// The pulse regulator: turns samples that each last a whole picture into a stream of frames
// at a constant rate. A picture goes out once; the frames that repeat it follow as
// zero-length samples, so nothing downstream converts or encodes it again.
#pragma once

#include "CStreamTransformFilter.h"
#include "dshow_writers.h"

class CPulseRegulatorFilter : public CStreamTransformFilter, public IPulseRegulator {
public:
  explicit CPulseRegulatorFilter(LPUNKNOWN outer);
  static HRESULT Create(LPUNKNOWN outer, REFIID iid, LPVOID* object);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

  HRESULT CheckInputType(const CMediaType* input) override;
  HRESULT CheckTransform(const CMediaType* input, const CMediaType* output) override;
  HRESULT GetOutputType(int position, CMediaType* output) override;
  LONG GetOutputBufferSize() override;
  HRESULT Transform(IMediaSample* input) override;

  STDMETHODIMP SetFrameRate(double framesPerSecond) override;
  STDMETHODIMP GetFrameRate(double* framesPerSecond) override;
  STDMETHODIMP SetMarkRepeats(bool mark) override;

private:
  REFERENCE_TIME FrameTime() const;
  HRESULT SendFrame(REFERENCE_TIME start, REFERENCE_TIME end, const BYTE* data, LONG length);

  static constexpr double kDefaultRate = 29.97;
  double m_FramesPerSecond = 0;
  bool m_MarkRepeats = true;
};
