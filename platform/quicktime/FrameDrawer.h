// Decodes the frames of a movie's visual track and draws them into an offscreen picture,
// decoding forward from the last frame or from the nearest key frame before a jump.
#pragma once

#include "PacketCursor.h"
#include "qt_gworld.h"

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

struct MediaRecord;

// The offscreen pixel formats frames can be drawn in.
bool CanDrawPixelFormat(OSType format);

class FrameDrawer {
public:
  FrameDrawer(const std::string& path, const MediaRecord& media);
  ~FrameDrawer();
  FrameDrawer(const FrameDrawer&) = delete;
  FrameDrawer& operator=(const FrameDrawer&) = delete;

  // Draws the sample into the picture, scaled to it; false when it cannot be decoded.
  bool Draw(int sample, GWorldPtr world);

private:
  bool Decode(int sample);
  bool SendNext();

  const MediaRecord& mMedia;
  PacketCursor mCursor;
  AVCodecContext* mDecoder = nullptr;
  AVFrame* mFrame = nullptr;
  SwsContext* mScaler = nullptr;
  // The last sample sent to the decoder, and the time of the frame held.
  int mSent = -1;
  int64_t mFrameTime = INT64_MIN;
  bool mDrained = false;
};
