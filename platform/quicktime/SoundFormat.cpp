/*
 * Builds the bytes of a sample description from a stream's codec parameters, picks the decoder for
 * a sound format, and finds extensions inside a sound description. Writing and searching mirror
 * each other: sizes and types are copied in the host's byte order both ways, and extensions follow
 * the fixed structure as a run of atoms.
 */
#include "SoundFormat.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

// The null ends the list, as libavformat's tag lookups need.
const AVCodecTag* const kSoundTags[] = {avformat_get_mov_audio_tags(), nullptr};

// Stored tags keep the characters' order in memory; four-character codes read them as a
// big-endian number.
OSType FromTag(uint32_t tag)
{
  return OSType(tag & 0xFF) << 24 | OSType(tag >> 8 & 0xFF) << 16 | OSType(tag >> 16 & 0xFF) << 8 | OSType(tag >> 24);
}

template <class T> void Append(std::vector<uint8_t>& bytes, const T& value)
{
  const auto* raw = reinterpret_cast<const uint8_t*>(&value);
  bytes.insert(bytes.end(), raw, raw + sizeof value);
}

// An atom: its size, its type, its data.
void AppendAtom(std::vector<uint8_t>& bytes, OSType type, const uint8_t* data, size_t size)
{
  // The size counts its own 8-byte header, so 2 bytes of data give an atom of 10.
  Append(bytes, uint32_t(8 + size));
  Append(bytes, type);
  bytes.insert(bytes.end(), data, data + size);
}

// A sample width alone is not enough, as some ADPCM codecs report one too; the codec's name must
// also begin with "pcm_".
bool IsUncompressed(AVCodecID codec)
{
  return av_get_bits_per_sample(codec) > 0 && avcodec_descriptor_get(codec) &&
         std::strncmp(avcodec_descriptor_get(codec)->name, "pcm_", 4) == 0;
}

} // namespace

std::vector<uint8_t> MakeSampleDescription(const AVCodecParameters& codec, OSType mediaType)
{
  std::vector<uint8_t> bytes;
  // The stream's own tag wins; 0 means it has none, and the table is asked by codec instead.
  uint32_t tag = codec.codec_tag ? codec.codec_tag : av_codec_get_tag(kSoundTags, codec.codec_id);
  if (mediaType != SoundMediaType) {
    SampleDescription description{int32_t(sizeof(SampleDescription)), int32_t(FromTag(tag)), 0, 0, 1};
    Append(bytes, description);
    return bytes;
  }
  bool uncompressed = IsUncompressed(codec.codec_id);
  SoundDescription description{};
  description.dataFormat = int32_t(FromTag(tag));
  description.dataRefIndex = 1;
  description.numChannels = int16_t(codec.ch_layout.nb_channels);
  description.sampleSize = int16_t(uncompressed ? av_get_bits_per_sample(codec.codec_id) : 16);
  description.compressionID = uncompressed ? notCompressed : variableCompression;
  // A rate beyond the 16-bit integer part cannot be described: 0 says so.
  description.sampleRate = codec.sample_rate > 0 && codec.sample_rate <= 0xFFFF ? UnsignedFixed(codec.sample_rate) << 16 : 0;
  std::vector<uint8_t> extension;
  if (codec.extradata_size > 0)
    AppendAtom(extension, description.dataFormat, codec.extradata, size_t(codec.extradata_size));
  // With 2 bytes of extradata the inner atom takes 10 bytes and the 'wave' atom around it 18;
  // after the 36-byte structure, descSize is 54.
  description.descSize = int32_t(sizeof description + (extension.empty() ? 0 : 8 + extension.size()));
  Append(bytes, description);
  if (!extension.empty())
    AppendAtom(bytes, siDecompressionParams, extension.data(), extension.size());
  return bytes;
}

AVCodecID SoundCodecOf(OSType format, int sampleSize)
{
  if (format == kSoundNotCompressed) {
    switch (sampleSize) {
    case 8:
      return AV_CODEC_ID_PCM_U8;
    case 16:
      return AV_CODEC_ID_PCM_S16LE;
    case 24:
      return AV_CODEC_ID_PCM_S24LE;
    case 32:
      return AV_CODEC_ID_PCM_S32LE;
    default:
      return AV_CODEC_ID_NONE;
    }
  }
  // The reverse of FromTag: 'twos', 0x74776F73, becomes 0x736F7774 for the lookup.
  uint32_t tag = uint32_t(format >> 24) | uint32_t(format >> 8 & 0xFF00) | uint32_t(format << 8 & 0xFF0000) |
                 uint32_t(format << 24);
  AVCodecID codec = av_codec_get_id(kSoundTags, tag);
  // 'twos' names signed big-endian sound of either size.
  if (codec == AV_CODEC_ID_PCM_S16BE && sampleSize == 8)
    return AV_CODEC_ID_PCM_S8;
  return codec;
}

OSErr GetSoundDescriptionExtension(SoundDescriptionHandle description, Handle* extension, OSType idType)
{
  if (!description || !*description || !extension)
    return paramErr;
  *extension = nullptr;
  const auto* bytes = reinterpret_cast<const uint8_t*>(*description);
  long total = GetHandleSize(reinterpret_cast<Handle>(description));
  // The walk must stay inside both the handle and the stated descSize, so the smaller one ends it.
  long end = std::min<long>(total, (*description)->descSize);
  for (long at = long(sizeof(SoundDescription)); at + 8 <= end;) {
    uint32_t size = 0;
    OSType type = 0;
    std::memcpy(&size, bytes + at, 4);
    std::memcpy(&type, bytes + at + 4, 4);
    // A size below 8 does not even cover the header, and 0 would keep the loop in place forever.
    if (size < 8 || at + long(size) > end)
      break;
    // The new handle gets the data without the 8-byte header; for 'wave' that is the inner atom
    // MakeSampleDescription wrapped.
    if (type == idType) {
      *extension = NewHandle(long(size) - 8);
      if (!*extension)
        return memFullErr;
      std::memcpy(**extension, bytes + at + 8, size - 8);
      return noErr;
    }
    at += long(size);
  }
  return userDataItemNotFound;
}
