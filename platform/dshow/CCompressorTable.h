// The compressors this FFmpeg build offers, as the system device enumerator lists them: the
// video compressor category (one moniker per codec, named after its four-character code) and
// the audio compressor category (named by decimal format tag and codec name).
#pragma once

#include "streams.h"

#include <string>
#include <vector>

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

struct SAudioCompressorEntry {
  // The encoder of 16-bit output; PCM entries write 8-bit samples with pcm_u8.
  const char* encoder;
  WORD formatTag;
  const char* friendlyName;
  // The formats tried for the output, each kept when the encoder takes it.
  std::vector<DWORD> rates;
  std::vector<WORD> channels;
  std::vector<WORD> bits;
  // Bit rates to offer; empty for codecs whose rate follows from the format.
  std::vector<DWORD> bitrates;
};

class CCompressorTable {
public:
  // Only the codecs whose encoder is present, in table order.
  static int VideoCount();
  static const SVideoCompressorEntry* Video(int index);
  static const SVideoCompressorEntry* FindVideo(const char* displayName);

  static int AudioCount();
  static const SAudioCompressorEntry* Audio(int index);
  static const SAudioCompressorEntry* FindAudio(WORD formatTag);
  // The PCM entry, that the ACM wrapper converts with.
  static const SAudioCompressorEntry& Pcm();
  // The display-name part of an audio compressor: decimal tag, then the friendly name.
  static std::string AudioDisplayName(const SAudioCompressorEntry& entry);
  // The WAVEFORMATEX types the compressor writes, in the order its output offers them;
  // worked out once, by asking the encoder about each format.
  static const std::vector<CMediaType>& AudioTypes(const SAudioCompressorEntry& entry);

  // Makes the compressor's filter, as binding its moniker does.
  static HRESULT CreateVideoCompressor(const SVideoCompressorEntry& entry, IBaseFilter** filter);
  static HRESULT CreateAudioCompressor(const SAudioCompressorEntry& entry, IBaseFilter** filter);
};
