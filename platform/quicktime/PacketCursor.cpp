/*
 * Opens a movie file of its own and hands out one stream's packets, matched by decoding time. It
 * remembers the entry it holds and the one that follows, so a repeated read costs nothing and the
 * next in order needs no seek.
 */
#include "PacketCursor.h"

PacketCursor::PacketCursor(const std::string& path, int stream) : mStream(stream)
{
  if (avformat_open_input(&mFormat, path.c_str(), nullptr, nullptr) < 0) {
    mFormat = nullptr;
    return;
  }
  mPacket = av_packet_alloc();
  if (!mPacket || stream < 0 || unsigned(stream) >= mFormat->nb_streams) {
    avformat_close_input(&mFormat);
    return;
  }
  // The demuxer drops the other streams' packets.
  for (unsigned i = 0; i < mFormat->nb_streams; ++i)
    mFormat->streams[i]->discard = int(i) == stream ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
  mNext = 0;
}

PacketCursor::~PacketCursor()
{
  av_packet_free(&mPacket);
  avformat_close_input(&mFormat);
}

const AVPacket* PacketCursor::Read(int index, int64_t timestamp)
{
  if (!mFormat)
    return nullptr;
  if (index == mHeld)
    return mPacket;
  if (index != mNext &&
      av_seek_frame(mFormat, mStream, timestamp, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY) < 0) {
    mHeld = mNext = -1;
    return nullptr;
  }
  mHeld = -1;
  for (;;) {
    av_packet_unref(mPacket);
    if (av_read_frame(mFormat, mPacket) < 0)
      break;
    if (mPacket->stream_index != mStream || mPacket->dts < timestamp)
      continue;
    // Already past the wanted time, so no packet carries it.
    if (mPacket->dts > timestamp)
      break;
    mHeld = index;
    mNext = index + 1;
    return mPacket;
  }
  // Lost the place in the file: the next read seeks.
  mNext = -1;
  return nullptr;
}
