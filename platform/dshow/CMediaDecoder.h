// One libavcodec decoder with its output in the layer's uncompressed forms: bottom-up RGB32
// video or interleaved PCM (8-bit for 8-bit sound, else 16-bit) at the stream's rate and
// channels. The file streams and
// the decoding media objects feed it packets and take its frames.
#pragma once

#include "CMediaType.h"

#include <vector>

extern "C" {
#include <libavutil/avutil.h>
}

struct AVCodecContext;
struct AVCodecParameters;
struct AVFrame;
struct AVPacket;
struct SwrContext;
struct SwsContext;

class CMediaDecoder {
public:
  CMediaDecoder() = default;
  ~CMediaDecoder();
  CMediaDecoder(const CMediaDecoder&) = delete;
  CMediaDecoder& operator=(const CMediaDecoder&) = delete;

  // Opens the decoder of the stream; packet and frame times are in the time base. A video
  // frame lasts frameTime (0: 25 frames a second). VFW_E_NO_TYPES when the decoder does not
  // open or the stream has no size, rate or channels the layer can carry.
  HRESULT Open(const AVCodecParameters* parameters, AVRational timeBase, REFERENCE_TIME frameTime);
  void Close();
  bool IsOpen() const { return m_pCodec != nullptr; }

  // The uncompressed type frames decode to, and the largest sample.
  const CMediaType& Type() const { return m_Type; }
  LONG SampleSize() const { return m_SampleSize; }

  // Hands a packet to the decoder; NULL asks for the frames it holds back. A damaged packet
  // is refused with E_FAIL.
  HRESULT Send(const AVPacket* packet);
  // The next frame converted: S_OK with its time stamp (AV_NOPTS_VALUE when it has none, in
  // the time base) and its length in media time; S_FALSE when the decoder needs more input
  // or has given everything after a drain.
  HRESULT Receive(std::vector<BYTE>& data, int64_t* timestamp, REFERENCE_TIME* length);
  // Drops what the decoder holds and makes it take packets again after a drain.
  void Reset();

private:
  HRESULT MakeType(REFERENCE_TIME frameTime);
  HRESULT Convert(std::vector<BYTE>& data, REFERENCE_TIME* length);

  AVCodecContext* m_pCodec = nullptr;
  AVFrame* m_pFrame = nullptr;
  SwsContext* m_pScaler = nullptr;
  SwrContext* m_pResampler = nullptr;
  CMediaType m_Type;
  LONG m_SampleSize = 0;
  REFERENCE_TIME m_FrameTime = 0;
};
