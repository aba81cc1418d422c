// An audio compressor: one FFmpeg audio encoder behind an ACM-style filter. Its output
// offers every WAVEFORMATEX the codec can write, also before its input is connected; the
// PCM entry is the ACM wrapper, a converter between PCM formats.
#pragma once

#include "CCompressorTable.h"
#include "CFfmpegAudioEncoder.h"
#include "CStreamTransformFilter.h"

class CAudioCompressorFilter : public CStreamTransformFilter {
public:
  CAudioCompressorFilter(LPUNKNOWN outer, const SAudioCompressorEntry& entry);
  // The ACM wrapper: the PCM entry under its own class identifier.
  static HRESULT CreateWrapper(LPUNKNOWN outer, REFIID iid, LPVOID* object);

  HRESULT CheckInputType(const CMediaType* input) override;
  HRESULT CheckTransform(const CMediaType* input, const CMediaType* output) override;
  HRESULT GetOutputType(int position, CMediaType* output) override;
  bool ProposesUnconnected() override { return true; }
  LONG GetOutputBufferSize() override;
  HRESULT Transform(IMediaSample* input) override;
  HRESULT EndOfStreamReached() override;
  HRESULT StartStreaming() override;
  HRESULT StopStreaming() override;

  // The wave format of a media type, or false for one that carries none.
  static bool WaveFormat(const AM_MEDIA_TYPE* type, WAVEFORMATEX* wave);

private:
  HRESULT Deliver(const AVPacket* packet);

  const SAudioCompressorEntry& m_Entry;
  CFfmpegAudioEncoder m_Encoder;
  HRESULT m_DeliverResult = S_OK;
};
