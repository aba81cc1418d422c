// One libavcodec audio encoder fed with 8-bit or 16-bit PCM of any rate and channel count:
// the sound is resampled to the codec's format and cut into the codec's frames.
#pragma once

#include "streams.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <functional>
#include <vector>

struct SwrContext;
struct AVAudioFifo;

class CFfmpegAudioEncoder {
public:
  // A packet's bytes and its time stamp in samples of the codec's rate.
  using PacketSink = std::function<bool(const AVPacket* packet)>;

  CFfmpegAudioEncoder() = default;
  ~CFfmpegAudioEncoder();
  CFfmpegAudioEncoder(const CFfmpegAudioEncoder&) = delete;
  CFfmpegAudioEncoder& operator=(const CFfmpegAudioEncoder&) = delete;

  static bool IsPresent(const char* encoder);
  // Whether the encoder takes the format, and the block size, samples a frame, bit rate and
  // codec data it writes with it.
  static bool Probe(const char* encoder, DWORD rate, WORD channels, DWORD bitrate, WORD* blockAlign,
                    int* frameSamples, DWORD* actualBitrate, std::vector<BYTE>* extradata);
  // Whether sound of that format can be fed in: 8-bit or 16-bit PCM, up to 8 channels.
  static bool TakesInput(const WAVEFORMATEX& wave);
  bool Open(const char* encoder, DWORD rate, WORD channels, DWORD bitrate, DWORD inputRate, WORD inputChannels,
            WORD inputBits, bool globalHeader = false);
  void Close();
  // Interleaved samples of the input format.
  bool Encode(const BYTE* pcm, LONG bytes, const PacketSink& sink);
  // Before the first sound, for containers that keep times before 0: the codec's start-up
  // delay as silence dated before 0, so that decoders, which drop that lead-in, give the first
  // sample at 0 and the last where it belongs.
  bool Prime();
  // The time stamp of the first packet, in samples of the codec's rate: the codec dates its
  // packets back by its own padding, and a primed encoder starts before 0.
  int64_t EarliestPts() const;
  // Encodes what is held back, padded to a whole frame, and drains the codec.
  bool Flush(const PacketSink& sink);
  const AVCodecContext* Context() const { return m_pContext; }

private:
  // Samples of lead-in the codec's first frame costs.
  int StartDelay() const;
  bool QueueSilence(int samples);
  bool EncodeFrames(bool final, const PacketSink& sink);
  bool Drain(const PacketSink& sink);

  AVCodecContext* m_pContext = nullptr;
  SwrContext* m_pResampler = nullptr;
  AVAudioFifo* m_pFifo = nullptr;
  AVFrame* m_pFrame = nullptr;
  AVPacket* m_pPacket = nullptr;
  WORD m_InputBlock = 0;
  int64_t m_NextPts = 0;
  bool m_bPrimed = false;
};
