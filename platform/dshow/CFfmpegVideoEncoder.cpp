/*
 * Codes pictures one at a time: the caller fills the picture returned by Frame, then Encode sends
 * it and hands back its packet as plain bytes. Open sets the codec up without B-frames or threads,
 * so that packets come out in the order of the pictures. One frame buffer, allocated in Open,
 * serves the whole stream.
 */
#include "CFfmpegVideoEncoder.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cmath>

namespace {

constexpr REFERENCE_TIME kUnitsPerSecond = 10000000;

// The encoders that take a quantiser; the others have only their bit rate or nothing.
bool TakesQuantiser(AVCodecID id)
{
  return id == AV_CODEC_ID_MJPEG || id == AV_CODEC_ID_MPEG4 || id == AV_CODEC_ID_MSMPEG4V3 ||
         id == AV_CODEC_ID_WMV1 || id == AV_CODEC_ID_WMV2;
}

} // namespace

CFfmpegVideoEncoder::~CFfmpegVideoEncoder()
{
  Close();
}

bool CFfmpegVideoEncoder::IsPresent(const char* encoder)
{
  return avcodec_find_encoder_by_name(encoder) != nullptr;
}

bool CFfmpegVideoEncoder::Open(const char* encoder, LONG width, LONG height, REFERENCE_TIME frameTime,
                               double quality, DWORD bitrate, int keyFrameInterval, bool globalHeader)
{
  Close();
  const AVCodec* codec = avcodec_find_encoder_by_name(encoder);
  if (!codec || width <= 0 || height <= 0 || frameTime <= 0)
    return false;
  m_pContext = avcodec_alloc_context3(codec);
  m_pFrame = av_frame_alloc();
  m_pPacket = av_packet_alloc();
  if (!m_pContext || !m_pFrame || !m_pPacket) {
    Close();
    return false;
  }
  m_pContext->width = width;
  m_pContext->height = height;
  // A frame time of 400000 gives a rate of 25/1 and a time base of 1/25, so time stamps count
  // frames.
  AVRational rate = av_d2q(double(kUnitsPerSecond) / double(frameTime), 100000);
  m_pContext->time_base = av_inv_q(rate);
  m_pContext->framerate = rate;
  // The codec's first listed format is taken; callers learn it from PixelFormat and must convert
  // their pictures to it.
  m_pContext->pix_fmt = codec->pix_fmts ? codec->pix_fmts[0] : AV_PIX_FMT_YUV420P;
  if (codec->id == AV_CODEC_ID_MJPEG)
    m_pContext->color_range = AVCOL_RANGE_JPEG;
  m_pContext->max_b_frames = 0;
  m_pContext->gop_size = std::max(keyFrameInterval, 1);
  // Frame threading would hold packets back for several frames, while Encode looks for one packet
  // after each picture.
  m_pContext->thread_count = 1;
  if (globalHeader)
    m_pContext->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  // A bit rate other than 0 wins, and quality is then ignored.
  if (bitrate) {
    m_pContext->bit_rate = bitrate;
  } else if (TakesQuantiser(codec->id)) {
    // Quality 1 gives quantiser 2, 0.5 gives 16.5 and 0 gives 31; libavcodec wants it multiplied
    // by FF_QP2LAMBDA.
    double q = 2 + (1 - std::clamp(quality, 0.0, 1.0)) * 29;
    m_pContext->flags |= AV_CODEC_FLAG_QSCALE;
    m_pContext->global_quality = int(std::lround(FF_QP2LAMBDA * q));
  }
  if (codec->id == AV_CODEC_ID_DVVIDEO)
    m_pContext->sample_aspect_ratio = AVRational{1, 1};
  if (avcodec_open2(m_pContext, codec, nullptr) < 0) {
    Close();
    return false;
  }
  m_pFrame->format = m_pContext->pix_fmt;
  m_pFrame->width = width;
  m_pFrame->height = height;
  if (av_frame_get_buffer(m_pFrame, 0) < 0) {
    Close();
    return false;
  }
  return true;
}

void CFfmpegVideoEncoder::Close()
{
  avcodec_free_context(&m_pContext);
  av_frame_free(&m_pFrame);
  av_packet_free(&m_pPacket);
}

// The codec may still refer to the last picture's buffer, in which case the frame gets a new one.
// Fetch the frame again for each picture and do not keep its data pointers.
AVFrame* CFfmpegVideoEncoder::Frame()
{
  return m_pFrame && av_frame_make_writable(m_pFrame) >= 0 ? m_pFrame : nullptr;
}

bool CFfmpegVideoEncoder::Encode(int64_t frameNumber, std::vector<BYTE>* packet, bool* keyFrame, bool forceKey)
{
  if (!m_pContext)
    return false;
  // Frame numbers must rise from call to call.
  m_pFrame->pts = frameNumber;
  // Set on each call, as the frame is reused and would otherwise stay a forced key frame.
  m_pFrame->pict_type = forceKey ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
  if (avcodec_send_frame(m_pContext, m_pFrame) < 0)
    return false;
  int received = avcodec_receive_packet(m_pContext, m_pPacket);
  // The codec took the picture but has no packet yet: this is a success with an empty packet,
  // which callers must check for.
  if (received == AVERROR(EAGAIN)) {
    packet->clear();
    *keyFrame = false;
    return true;
  }
  if (received < 0)
    return false;
  packet->assign(m_pPacket->data, m_pPacket->data + m_pPacket->size);
  *keyFrame = m_pPacket->flags & AV_PKT_FLAG_KEY;
  av_packet_unref(m_pPacket);
  return true;
}
