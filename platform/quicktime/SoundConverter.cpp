/*
 * Converts sound by decoding it with FFmpeg and resampling the decoded frames to the output's
 * rate, channels and sample size. Opening checks the formats and makes the record; the decoder is
 * opened by beginning a conversion, or by the first buffer if that was left out. A decoder
 * configuration has to be set before then to take effect. The decoder and resampler keep their
 * state between buffers, so one converter serves one stream of sound at a time.
 */
#include "SoundFormat.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

extern "C" {
#include <libswresample/swresample.h>
}

// Owns its FFmpeg objects. The decoder and resampler stay null until they are needed, and the free
// functions accept null.
struct SoundConverterRecord {
  SoundComponentData input{};
  SoundComponentData output{};
  AVCodecID codec = AV_CODEC_ID_NONE;
  std::vector<uint8_t> configuration;
  AVCodecContext* decoder = nullptr;
  SwrContext* resampler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  // Bytes per input frame of uncompressed sound; 0 for compressed sound.
  int inputFrameBytes = 0;
  int outputFrameBytes = 0;
  // Holds 32-bit samples before they are packed to 24 bits; kept between calls to reuse its
  // memory.
  std::vector<uint8_t> wide;

  ~SoundConverterRecord()
  {
    swr_free(&resampler);
    avcodec_free_context(&decoder);
    av_packet_free(&packet);
    av_frame_free(&frame);
  }
};

namespace {

// The most frames one packet of compressed sound decodes to, at the input's rate.
const long kPacketFrames = 2048;

int Rate(const SoundComponentData& data)
{
  // The rate is 16.16 fixed point, so the shift drops the fraction.
  return int(data.sampleRate >> 16);
}

AVSampleFormat OutputFormat(int sampleSize)
{
  switch (sampleSize) {
  case 8:
    return AV_SAMPLE_FMT_U8;
  case 16:
    return AV_SAMPLE_FMT_S16;
  // Covers 24 as well as 32, since the resampler has no packed 24-bit format.
  default:
    return AV_SAMPLE_FMT_S32;
  }
}

// The output frames that input of so many frames may make, rounded up.
long OutputFramesFor(const SoundConverterRecord& converter, unsigned long inputFrames)
{
  // For compressed sound the count given is in bytes and says nothing about frames, so one
  // packet's largest yield stands in for it.
  long frames = converter.inputFrameBytes > 0 ? long(inputFrames) : kPacketFrames;
  // From 44100 to 48000, 1024 frames come to 1114.56 and give 1115; a compressed packet's 2048
  // give 2230.
  return long(av_rescale_rnd(frames, Rate(converter.output), Rate(converter.input), AV_ROUND_UP));
}

OSErr OpenDecoder(SoundConverterRecord& converter)
{
  // Both go together, so no sound left from an earlier conversion reaches the new one.
  swr_free(&converter.resampler);
  avcodec_free_context(&converter.decoder);
  const AVCodec* codec = avcodec_find_decoder(converter.codec);
  converter.decoder = codec ? avcodec_alloc_context3(codec) : nullptr;
  if (!converter.decoder)
    return badFormat;
  AVCodecContext* decoder = converter.decoder;
  av_channel_layout_default(&decoder->ch_layout, converter.input.numChannels);
  decoder->sample_rate = Rate(converter.input);
  decoder->bits_per_coded_sample = converter.input.sampleSize;
  decoder->block_align = converter.inputFrameBytes;
  if (!converter.configuration.empty()) {
    size_t size = converter.configuration.size();
    // FFmpeg wants zeroed padding behind the configuration, and its own allocator because the
    // context frees the memory.
    decoder->extradata = static_cast<uint8_t*>(av_mallocz(size + AV_INPUT_BUFFER_PADDING_SIZE));
    if (!decoder->extradata)
      return memFullErr;
    std::memcpy(decoder->extradata, converter.configuration.data(), size);
    decoder->extradata_size = int(size);
  }
  return avcodec_open2(decoder, codec, nullptr) < 0 ? badFormat : noErr;
}

// Passes one decoded frame on, at most room frames now; the resampler keeps the rest.
long Resample(SoundConverterRecord& converter, uint8_t* output, long room)
{
  AVFrame* frame = converter.frame;
  // Made from the first decoded frame, because the decoder's sample format, and for some codecs
  // the real rate and channels, are known only then.
  if (!converter.resampler) {
    AVChannelLayout layout{};
    av_channel_layout_default(&layout, converter.output.numChannels);
    int made = swr_alloc_set_opts2(&converter.resampler, &layout, OutputFormat(converter.output.sampleSize),
                                   Rate(converter.output), &frame->ch_layout, AVSampleFormat(frame->format),
                                   frame->sample_rate, 0, nullptr);
    if (made < 0 || swr_init(converter.resampler) < 0) {
      swr_free(&converter.resampler);
      return -1;
    }
  }
  uint8_t* target = output;
  // 24-bit sound is made as 32-bit and packed.
  bool packed = converter.output.sampleSize == 24;
  if (packed) {
    converter.wide.resize(size_t(room) * size_t(converter.output.numChannels) * 4);
    target = converter.wide.data();
  }
  int made = swr_convert(converter.resampler, &target, int(room), const_cast<const uint8_t**>(frame->extended_data),
                         frame->nb_samples);
  if (made > 0 && packed) {
    size_t values = size_t(made) * size_t(converter.output.numChannels);
    // On a little-endian machine the lowest byte comes first, so skipping it keeps the upper 24
    // bits: 0x11223344 is stored as 44 33 22 11, and 33 22 11 is copied.
    for (size_t i = 0; i < values; ++i)
      std::memcpy(output + i * 3, converter.wide.data() + i * 4 + 1, 3);
  }
  return made;
}

} // namespace

OSErr SoundConverterOpen(const SoundComponentData* inputFormat, const SoundComponentData* outputFormat,
                         SoundConverter* converter)
{
  if (!inputFormat || !outputFormat || !converter)
    return paramErr;
  *converter = nullptr;
  const SoundComponentData& output = *outputFormat;
  int outputSize = output.sampleSize;
  // The output has to be uncompressed; the whole parts of both rates must be positive, as they are
  // divided by later.
  if (output.format != kSoundNotCompressed || (outputSize != 8 && outputSize != 16 && outputSize != 24 && outputSize != 32) ||
      output.numChannels <= 0 || Rate(output) <= 0 || inputFormat->numChannels <= 0 || Rate(*inputFormat) <= 0)
    return badFormat;
  AVCodecID codec = SoundCodecOf(inputFormat->format, inputFormat->sampleSize);
  if (codec == AV_CODEC_ID_NONE || !avcodec_find_decoder(codec))
    return badFormat;
  auto* record = new (std::nothrow) SoundConverterRecord;
  if (!record)
    return memFullErr;
  record->input = *inputFormat;
  record->output = output;
  record->codec = codec;
  int bits = av_get_bits_per_sample(codec);
  // 16-bit stereo gives 4. Codecs without a whole number of bytes per sample give 0 and are
  // handled as compressed.
  record->inputFrameBytes = bits > 0 && bits % 8 == 0 ? bits / 8 * inputFormat->numChannels : 0;
  record->outputFrameBytes = outputSize / 8 * output.numChannels;
  record->packet = av_packet_alloc();
  record->frame = av_frame_alloc();
  if (!record->packet || !record->frame) {
    delete record;
    return memFullErr;
  }
  *converter = record;
  return noErr;
}

OSErr SoundConverterClose(SoundConverter converter)
{
  if (!converter)
    return paramErr;
  delete converter;
  return noErr;
}

OSErr SoundConverterSetInfo(SoundConverter converter, OSType selector, void* info)
{
  if (!converter)
    return paramErr;
  if (selector != siDecompressionParams)
    return siUnknownInfoType;
  if (!info)
    return paramErr;
  // The extension's first atom holds the decoder's configuration.
  uint32_t size = 0;
  // Copied out, since the caller's pointer need not be aligned. The size counts the 8-byte header,
  // so 8 means an empty configuration and less is refused.
  std::memcpy(&size, info, 4);
  if (size < 8)
    return paramErr;
  const auto* data = static_cast<const uint8_t*>(info) + 8;
  // The bytes are copied, so the caller's block may go afterwards. A decoder that is already open
  // does not see them.
  converter->configuration.assign(data, data + (size - 8));
  return noErr;
}

OSErr SoundConverterGetBufferSizes(SoundConverter converter, unsigned long inputBytesTarget,
                                   unsigned long* inputFrames, unsigned long* inputBytes, unsigned long* outputBytes)
{
  if (!converter || !inputFrames || !inputBytes || !outputBytes)
    return paramErr;
  // Uncompressed input is cut to whole frames: a target of 1002 bytes with 4-byte frames gives 250
  // frames and 1000 bytes. For compressed input a frame is counted as one byte.
  unsigned long frames = converter->inputFrameBytes > 0 ? inputBytesTarget / unsigned(converter->inputFrameBytes)
                                                        : inputBytesTarget;
  *inputFrames = frames;
  *inputBytes = converter->inputFrameBytes > 0 ? frames * unsigned(converter->inputFrameBytes) : frames;
  *outputBytes = (unsigned long)(OutputFramesFor(*converter, frames)) * unsigned(converter->outputFrameBytes);
  return noErr;
}

OSErr SoundConverterBeginConversion(SoundConverter converter)
{
  if (!converter)
    return paramErr;
  // Starts afresh even when a decoder is already open.
  return OpenDecoder(*converter);
}

// Compressed input should be one packet, with its length in bytes passed as inputFrames. The
// output must have room for what SoundConverterGetBufferSizes gives for that much input, since its
// size is not passed in.
OSErr SoundConverterConvertBuffer(SoundConverter converter, const void* input, unsigned long inputFrames,
                                  void* output, unsigned long* outputFrames, unsigned long* outputBytes)
{
  if (!converter || !input || !output || !outputFrames || !outputBytes)
    return paramErr;
  *outputFrames = *outputBytes = 0;
  if (!converter->decoder) {
    OSErr opened = OpenDecoder(*converter);
    if (opened != noErr)
      return opened;
  }
  unsigned long bytes = converter->inputFrameBytes > 0 ? inputFrames * unsigned(converter->inputFrameBytes)
                                                       : inputFrames;
  // av_new_packet adds the padding that decoders may read past the data. Empty input is a success
  // that makes no sound.
  if (bytes == 0 || bytes > unsigned(INT32_MAX) || av_new_packet(converter->packet, int(bytes)) < 0)
    return bytes == 0 ? noErr : memFullErr;
  std::memcpy(converter->packet->data, input, bytes);
  int sent = avcodec_send_packet(converter->decoder, converter->packet);
  // The decoder keeps its own reference to what it needs, so the packet can be emptied for the
  // next call.
  av_packet_unref(converter->packet);
  // Damaged data does not end the conversion; the buffer may just yield less sound.
  if (sent < 0 && sent != AVERROR_INVALIDDATA)
    return badFormat;
  // The same estimate that sizes the caller's buffer, so the two must change together.
  long room = OutputFramesFor(*converter, inputFrames), written = 0;
  auto* target = static_cast<uint8_t*>(output);
  // One packet may decode to several frames or to none yet. Each is written behind the last, with
  // the room that is left.
  while (avcodec_receive_frame(converter->decoder, converter->frame) == 0) {
    long made = Resample(*converter, target + written * converter->outputFrameBytes, room - written);
    av_frame_unref(converter->frame);
    if (made < 0)
      return badFormat;
    written += made;
  }
  *outputFrames = (unsigned long)written;
  *outputBytes = (unsigned long)(written * converter->outputFrameBytes);
  return noErr;
}
