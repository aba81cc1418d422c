// The maker's WAV multiplexer: wraps one audio stream of any WAVEFORMATEX into a RIFF WAVE
// file for the File Writer, rewriting the header's sizes at the end, and answers how much of
// the stream has passed.
#pragma once

#include "CStreamTransformFilter.h"
#include "dshow_writers.h"

#include <vector>

class CWavMuxFilter : public CStreamTransformFilter, public IPassTime {
public:
  explicit CWavMuxFilter(LPUNKNOWN outer);
  static HRESULT Create(LPUNKNOWN outer, REFIID iid, LPVOID* object);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

  HRESULT CheckInputType(const CMediaType* input) override;
  HRESULT CheckTransform(const CMediaType* input, const CMediaType* output) override;
  HRESULT GetOutputType(int position, CMediaType* output) override;
  LONG GetOutputBufferSize() override;
  HRESULT Transform(IMediaSample* input) override;
  HRESULT EndOfStreamReached() override;
  HRESULT StartStreaming() override;
  // Stopped mid-stream, the file is finished as at the end of the stream.
  STDMETHODIMP Stop() override;

  STDMETHODIMP GetPassTime(double* seconds) override;

private:
  std::vector<BYTE> Header();
  // Sends bytes to the file at a position, in as many samples as they need.
  HRESULT SendBytes(const BYTE* data, LONG length, LONGLONG position);

  bool m_bHeaderSent = false;
  // The header's sizes are final; later samples would fall outside them.
  bool m_bFinished = false;
  LONGLONG m_DataBytes = 0;
  std::atomic<REFERENCE_TIME> m_Passed{0};
};
