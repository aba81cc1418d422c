// The compressors this FFmpeg build offers, as the system device enumerator lists them: the
// video compressor category (one moniker per codec, named after its four-character code) and
// the audio compressor category (named by decimal format tag and codec name).
#pragma once

#include "streams.h"

struct SVideoCompressorEntry {
  const char* encoder;
  DWORD fourcc;
  // The last part of the moniker's display name, and the "FriendlyName" property.
  const char* displayName;
  const char* friendlyName;
  // The uncompressed inputs the codec takes, ending with NULL.
  const GUID* inputs[5];
  // Frame sizes the codec is limited to (DV), or 0 for any even size.
  LONG fixedWidth;
  LONG fixedHeights[2];
  bool takesQuality;
};

class CCompressorTable {
public:
  // Only the codecs whose encoder is present, in table order.
  static int VideoCount();
  static const SVideoCompressorEntry* Video(int index);
  static const SVideoCompressorEntry* FindVideo(const char* displayName);

  // Makes the compressor's filter, as binding its moniker does.
  static HRESULT CreateVideoCompressor(const SVideoCompressorEntry& entry, IBaseFilter** filter);
};
