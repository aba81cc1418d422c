// The compressors this FFmpeg build offers, as the system device enumerator lists them: the
// video compressor category (one moniker per codec, named after its four-character code) and
// the audio compressor category (named by decimal format tag and codec name).
#pragma once

#include "streams.h"

#include <string>
#include <utility>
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
  // Coded by the layer's own RLE8 encoder, in 8-bit frames with a palette; libavcodec has
  // no encoder for it.
  bool rle8 = false;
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
  // Bytes of one coded frame where the encoder does not tell (0: as it tells).
  WORD blockAlign = 0;
  // Sample rates below which the codec writes no higher bit rate than the one paired.
  std::vector<std::pair<DWORD, DWORD>> bitrateCeilings = {};
  // The encoder takes every channel count and bit rate offered at each rate it takes, and
  // tells the same of them all: one probe a rate does.
  bool probeEachRateOnce = false;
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
  // The libavcodec encoder of the entry for output of that resolution.
  static const char* AudioEncoder(const SAudioCompressorEntry& entry, WORD bits);
  // The display-name part of an audio compressor: decimal tag, then the friendly name.
  static std::string AudioDisplayName(const SAudioCompressorEntry& entry);
  // The WAVEFORMATEX types the compressor writes, in the order its output offers them; worked
  // out for every compressor at the first call, by asking the encoders about each format.
  static const std::vector<CMediaType>& AudioTypes(const SAudioCompressorEntry& entry);
  // The bit rate to open the encoder with for one of those types; 0 for any other type.
  static DWORD EncoderBitrate(const SAudioCompressorEntry& entry, const CMediaType& type);

  // Makes the compressor's filter, as binding its moniker does.
  static HRESULT CreateVideoCompressor(const SVideoCompressorEntry& entry, IBaseFilter** filter);
  static HRESULT CreateAudioCompressor(const SAudioCompressorEntry& entry, IBaseFilter** filter);
};
