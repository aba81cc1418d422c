// Reads the packets of one stream of a movie file by their place in the stream's sample
// table: in order without seeking, anywhere else by seeking first.
#pragma once

#include <cstdint>
#include <string>

extern "C" {
#include <libavformat/avformat.h>
}

class PacketCursor {
public:
  PacketCursor(const std::string& path, int stream);
  ~PacketCursor();
  PacketCursor(const PacketCursor&) = delete;
  PacketCursor& operator=(const PacketCursor&) = delete;

  bool IsOpen() const { return mFormat != nullptr; }
  AVStream* Stream() const { return mFormat ? mFormat->streams[mStream] : nullptr; }
  // The packet of the table's entry with the time stamp; NULL when it cannot be read. It
  // stays valid until the next call.
  const AVPacket* Read(int index, int64_t timestamp);

private:
  AVFormatContext* mFormat = nullptr;
  AVPacket* mPacket = nullptr;
  int mStream;
  // The entry held in mPacket, and the entry the next packet in the file belongs to.
  int mHeld = -1;
  int mNext = -1;
};
