/*
 * Turns a sample number into a picture: Draw has Decode bring the wanted frame into mFrame, then
 * converts and scales it into the GWorld's pixels. Decode pulls frames from the decoder and calls
 * SendNext when that needs another packet. mSent, mFrameTime and mDrained tell how far decoding
 * has got, which lets requests a little further on continue without a restart; they must be reset
 * together with a flush.
 */
#include "FrameDrawer.h"

#include "GWorldRecord.h"
#include "MovieRecord.h"

namespace {

AVPixelFormat PixelFormatOf(OSType format)
{
  switch (format) {
  case k16LE555PixelFormat:
    return AV_PIX_FMT_RGB555LE;
  case k16LE565PixelFormat:
    return AV_PIX_FMT_RGB565LE;
  case k24BGRPixelFormat:
    return AV_PIX_FMT_BGR24;
  case k32RGBAPixelFormat:
    return AV_PIX_FMT_RGBA;
  case k32ABGRPixelFormat:
    return AV_PIX_FMT_ABGR;
  case k32BGRAPixelFormat:
    return AV_PIX_FMT_BGRA;
  case kUYVY422PixelFormat:
    return AV_PIX_FMT_UYVY422;
  case kYUVSPixelFormat:
    return AV_PIX_FMT_YUYV422;
  case kYVYU422PixelFormat:
    return AV_PIX_FMT_YVYU422;
  default:
    return AV_PIX_FMT_NONE;
  }
}

// The full-range formats by their plain names, which the scaler asks for with the range
// set apart.
AVPixelFormat PlainFormat(AVPixelFormat format, bool& fullRange)
{
  fullRange = true;
  switch (format) {
  case AV_PIX_FMT_YUVJ420P:
    return AV_PIX_FMT_YUV420P;
  case AV_PIX_FMT_YUVJ422P:
    return AV_PIX_FMT_YUV422P;
  case AV_PIX_FMT_YUVJ444P:
    return AV_PIX_FMT_YUV444P;
  case AV_PIX_FMT_YUVJ440P:
    return AV_PIX_FMT_YUV440P;
  case AV_PIX_FMT_YUVJ411P:
    return AV_PIX_FMT_YUV411P;
  default:
    fullRange = false;
    return format;
  }
}

} // namespace

bool CanDrawPixelFormat(OSType format)
{
  return PixelFormatOf(format) != AV_PIX_FMT_NONE;
}

FrameDrawer::FrameDrawer(const std::string& path, const MediaRecord& media)
    : mMedia(media), mCursor(path, media.stream)
{
  const AVCodec* codec = avcodec_find_decoder(media.codec->codec_id);
  mDecoder = codec ? avcodec_alloc_context3(codec) : nullptr;
  mFrame = av_frame_alloc();
  // On failure mDecoder ends up null, since avcodec_free_context clears the pointer; Draw tests
  // for that and returns false.
  if (!mDecoder || !mFrame || avcodec_parameters_to_context(mDecoder, media.codec) < 0 ||
      avcodec_open2(mDecoder, codec, nullptr) < 0)
    avcodec_free_context(&mDecoder);
}

FrameDrawer::~FrameDrawer()
{
  sws_freeContext(mScaler);
  av_frame_free(&mFrame);
  avcodec_free_context(&mDecoder);
}

bool FrameDrawer::SendNext()
{
  // With ten samples and mSent at 9 no packet is left: the first call sends a null packet, which
  // makes the decoder give out the frames it still holds, and the next call returns false.
  if (mSent + 1 >= int(mMedia.samples.size())) {
    if (mDrained)
      return false;
    mDrained = true;
    return avcodec_send_packet(mDecoder, nullptr) >= 0;
  }
  const SampleEntry& sample = mMedia.samples[size_t(mSent + 1)];
  const AVPacket* packet = mCursor.Read(mSent + 1, sample.decodeTime);
  if (!packet)
    return false;
  ++mSent;
  int sent = avcodec_send_packet(mDecoder, packet);
  // A damaged frame is skipped; the decoder goes on with the next.
  return sent >= 0 || sent == AVERROR_INVALIDDATA;
}

bool FrameDrawer::Decode(int sample)
{
  int64_t target = mMedia.samples[size_t(sample)].time;
  if (mFrameTime == target)
    return true;
  int key = sample;
  while (key > 0 && !mMedia.samples[size_t(key)].key)
    --key;
  // Backwards, or past a key frame: start decoding again from the key frame.
  if (mSent < 0 || target < mFrameTime || key > mSent || mDrained) {
    // With key frames at 0 and 30 and sample 12 sent last, asking for 20 carries on, while 40
    // flushes and sets mSent to 29 so that sample 30 goes next. A drained decoder takes no more
    // packets until it is flushed.
    avcodec_flush_buffers(mDecoder);
    mSent = key - 1;
    mFrameTime = INT64_MIN;
    mDrained = false;
  }
  for (;;) {
    int received = avcodec_receive_frame(mDecoder, mFrame);
    if (received == 0) {
      mFrameTime = mFrame->best_effort_timestamp != AV_NOPTS_VALUE ? mFrame->best_effort_timestamp : mFrame->pts;
      // Frames come out in display order, so earlier ones are dropped until one reaches the
      // target; a later one is accepted if the exact time is missing.
      if (mFrameTime >= target)
        return true;
      continue;
    }
    // EAGAIN means the decoder wants another packet. Any other code, the end of draining included,
    // gives up and forgets the held time.
    if (received != AVERROR(EAGAIN) || !SendNext()) {
      mFrameTime = INT64_MIN;
      return false;
    }
  }
}

bool FrameDrawer::Draw(int sample, GWorldPtr world)
{
  if (!mDecoder || !world || sample < 0 || sample >= int(mMedia.samples.size()) || !Decode(sample))
    return false;
  const PixMap& map = world->map;
  int width = map.bounds.right - map.bounds.left, height = map.bounds.bottom - map.bounds.top;
  bool fullRange = false;
  AVPixelFormat source = PlainFormat(AVPixelFormat(mFrame->format), fullRange);
  fullRange = fullRange || mFrame->color_range == AVCOL_RANGE_JPEG;
  // Reuses the scaler while sizes and formats stay the same, and replaces it otherwise.
  mScaler = sws_getCachedContext(mScaler, mFrame->width, mFrame->height, source, width, height,
                                 PixelFormatOf(map.pixelFormat), SWS_BICUBIC, nullptr, nullptr, nullptr);
  if (!mScaler)
    return false;
  int* inverse = nullptr;
  int* table = nullptr;
  int sourceRange = 0, targetRange = 0, brightness = 0, contrast = 0, saturation = 0;
  // PlainFormat took the range out of the format, so it is given to the scaler separately, and
  // only where it differs.
  if (sws_getColorspaceDetails(mScaler, &inverse, &sourceRange, &table, &targetRange, &brightness, &contrast,
                               &saturation) >= 0 &&
      sourceRange != int(fullRange))
    sws_setColorspaceDetails(mScaler, inverse, int(fullRange), table, targetRange, brightness, contrast, saturation);
  uint8_t* planes[4] = {reinterpret_cast<uint8_t*>(map.baseAddr), nullptr, nullptr, nullptr};
  int strides[4] = {int(map.rowBytes), 0, 0, 0};
  return sws_scale(mScaler, mFrame->data, mFrame->linesize, 0, mFrame->height, planes, strides) == height;
}
