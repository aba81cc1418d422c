// One libavcodec video encoder: a frame in, its packet out, without reordering.
#pragma once

#include "streams.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <vector>

class CFfmpegVideoEncoder {
public:
  CFfmpegVideoEncoder() = default;
  ~CFfmpegVideoEncoder();
  CFfmpegVideoEncoder(const CFfmpegVideoEncoder&) = delete;
  CFfmpegVideoEncoder& operator=(const CFfmpegVideoEncoder&) = delete;

  // Whether this FFmpeg build has the encoder.
  static bool IsPresent(const char* encoder);
  // Quality 0 to 1 drives codecs with a quantiser; a bit rate other than 0 drives the rest.
  // The frame rate is 10^7 / frame time. Globally headed codecs keep their header apart.
  bool Open(const char* encoder, LONG width, LONG height, REFERENCE_TIME frameTime, double quality, DWORD bitrate,
            int keyFrameInterval, bool globalHeader = false);
  void Close();
  bool IsOpen() const { return m_pContext != nullptr; }

  AVPixelFormat PixelFormat() const { return m_pContext ? m_pContext->pix_fmt : AV_PIX_FMT_NONE; }
  // The frame to convert a picture into before Encode; NULL when it cannot be written.
  AVFrame* Frame();
  // Encodes the frame with the time stamp (in frames) into the packet's bytes; a forced
  // frame is a key frame.
  bool Encode(int64_t frameNumber, std::vector<BYTE>* packet, bool* keyFrame, bool forceKey = false);
  const AVCodecContext* Context() const { return m_pContext; }

private:
  AVCodecContext* m_pContext = nullptr;
  AVFrame* m_pFrame = nullptr;
  AVPacket* m_pPacket = nullptr;
};
