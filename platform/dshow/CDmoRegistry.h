// The media objects the layer has installed, each in its DMO category: the Windows Media and
// MPEG-4 decoders whose libavcodec decoder this FFmpeg build has. A media object whose codec
// is missing here (such as the speech encoder) is simply not installed.
#pragma once

#include "dshow_dmo.h"

extern "C" {
#include <libavcodec/codec_id.h>
}

// A compression a media object takes in: a video FOURCC or an audio format tag, as the first
// field of its subtype.
struct SDmoCompression {
  DWORD tag;
  AVCodecID codec;
};

struct SDmoEntry {
  const CLSID* clsid;
  const GUID* category;
  bool video;
  const SDmoCompression* compressions;
  int compressionCount;
};

class CDmoRegistry {
public:
  // The installed media object of the class in the category, or NULL.
  static const SDmoEntry* Find(REFCLSID dmo, REFCLSID category);
  // The installed media objects in their order; NULL past the last.
  static const SDmoEntry* Installed(int index);
};
