/*
 * Turns PCM into codec packets in three stages: Encode resamples into a fifo kept in the codec's
 * own sample format, EncodeFrames cuts the fifo into frames, and Drain passes each finished packet
 * to the caller's sink. Open has to succeed first, Prime may follow before any sound, and Flush
 * ends the stream. Times are counted in samples of the codec's rate, with m_NextPts as the start
 * of the next frame.
 */
#include "CFfmpegAudioEncoder.h"

extern "C" {
#include <libavutil/audio_fifo.h>
#include <libswresample/swresample.h>
}

namespace {

// Frame size of codecs that take any count (PCM-like): about 20 ms.
int FrameSize(const AVCodecContext* context)
{
  // At 44100 Hz this gives 882 samples; the lower bound of 1 keeps rates under 50 Hz from giving a
  // frame of 0, on which EncodeFrames would loop forever.
  return context->frame_size > 0 ? context->frame_size : std::max(context->sample_rate / 50, 1);
}

} // namespace

CFfmpegAudioEncoder::~CFfmpegAudioEncoder()
{
  Close();
}

bool CFfmpegAudioEncoder::IsPresent(const char* encoder)
{
  return avcodec_find_encoder_by_name(encoder) != nullptr;
}

// The block size must match channels and bits, as Open works out the same figure for itself and
// Encode divides by it: 6 channels of 16 bits need 12 bytes.
bool CFfmpegAudioEncoder::TakesInput(const WAVEFORMATEX& wave)
{
  return wave.wFormatTag == WAVE_FORMAT_PCM && (wave.wBitsPerSample == 8 || wave.wBitsPerSample == 16) &&
         wave.nChannels >= 1 && wave.nChannels <= 8 && wave.nSamplesPerSec >= 4000 && wave.nSamplesPerSec <= 192000 &&
         wave.nBlockAlign == wave.nChannels * wave.wBitsPerSample / 8;
}

// Opens a throwaway context with the settings Open uses. The results are written only when the
// codec opens; on false they keep their old values.
bool CFfmpegAudioEncoder::Probe(const char* encoder, DWORD rate, WORD channels, DWORD bitrate, WORD* blockAlign,
                                int* frameSamples, DWORD* actualBitrate, std::vector<BYTE>* extradata)
{
  const AVCodec* codec = avcodec_find_encoder_by_name(encoder);
  AVCodecContext* context = codec ? avcodec_alloc_context3(codec) : nullptr;
  if (!context)
    return false;
  context->sample_rate = int(rate);
  av_channel_layout_default(&context->ch_layout, channels);
  context->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
  context->bit_rate = bitrate;
  context->time_base = AVRational{1, int(rate)};
  // Asks the codec to put its header in extradata, which is copied out below.
  context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  bool opened = avcodec_open2(context, codec, nullptr) >= 0;
  // For a codec with 256-byte blocks of 505 samples at 8000 Hz, the derived rate is 256 * 8 * 8000
  // / 505 = 32443 bits a second.
  if (opened) {
    *blockAlign = WORD(std::max(context->block_align, 1));
    *frameSamples = FrameSize(context);
    // Codecs without a chosen bit rate write one block a frame: the rate follows from both.
    // (Others keep the asked one: their decoders derive the coding from it.)
    if (bitrate == 0 && context->frame_size > 0 && context->block_align > 1)
      *actualBitrate = DWORD(int64_t(context->block_align) * 8 * rate / context->frame_size);
    else
      *actualBitrate = DWORD(context->bit_rate ? context->bit_rate : bitrate);
    extradata->assign(context->extradata, context->extradata + context->extradata_size);
  }
  avcodec_free_context(&context);
  return opened;
}

// Any earlier encoder is closed first, even if the new one then fails to open. On failure nothing
// stays allocated and Context() is NULL.
bool CFfmpegAudioEncoder::Open(const char* encoder, DWORD rate, WORD channels, DWORD bitrate, DWORD inputRate,
                               WORD inputChannels, WORD inputBits, bool globalHeader)
{
  Close();
  const AVCodec* codec = avcodec_find_encoder_by_name(encoder);
  if (!codec || rate == 0 || channels == 0 || inputRate == 0 || inputChannels == 0 ||
      (inputBits != 8 && inputBits != 16))
    return false;
  m_pContext = avcodec_alloc_context3(codec);
  m_pFrame = av_frame_alloc();
  m_pPacket = av_packet_alloc();
  if (!m_pContext || !m_pFrame || !m_pPacket) {
    Close();
    return false;
  }
  m_pContext->sample_rate = int(rate);
  av_channel_layout_default(&m_pContext->ch_layout, channels);
  m_pContext->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
  m_pContext->bit_rate = bitrate;
  m_pContext->time_base = AVRational{1, int(rate)};
  if (globalHeader)
    m_pContext->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  AVChannelLayout input;
  av_channel_layout_default(&input, inputChannels);
  // The order matters: the codec's frame size, which sizes the fifo, is known only once the codec
  // is open. The resampler converts rate, channels and sample format in one step.
  bool opened = avcodec_open2(m_pContext, codec, nullptr) >= 0 &&
                swr_alloc_set_opts2(&m_pResampler, &m_pContext->ch_layout, m_pContext->sample_fmt,
                                    m_pContext->sample_rate, &input,
                                    inputBits == 8 ? AV_SAMPLE_FMT_U8 : AV_SAMPLE_FMT_S16, int(inputRate), 0,
                                    nullptr) >= 0 &&
                swr_init(m_pResampler) >= 0 &&
                (m_pFifo = av_audio_fifo_alloc(m_pContext->sample_fmt, channels, FrameSize(m_pContext))) != nullptr;
  av_channel_layout_uninit(&input);
  if (!opened) {
    Close();
    return false;
  }
  m_InputBlock = WORD(inputChannels * inputBits / 8);
  m_NextPts = 0;
  m_bPrimed = false;
  return true;
}

// Also works on a half-opened or already closed encoder: the FFmpeg calls that take a pointer's
// address accept NULL and reset it, while the fifo has to be reset by hand.
void CFfmpegAudioEncoder::Close()
{
  avcodec_free_context(&m_pContext);
  swr_free(&m_pResampler);
  if (m_pFifo)
    av_audio_fifo_free(m_pFifo);
  m_pFifo = nullptr;
  av_frame_free(&m_pFrame);
  av_packet_free(&m_pPacket);
}

// Bytes beyond the last whole block are dropped, so callers should pass whole blocks. True does
// not mean that a packet came out, as sound short of a frame waits in the fifo.
bool CFfmpegAudioEncoder::Encode(const BYTE* pcm, LONG bytes, const PacketSink& sink)
{
  if (!m_pContext || bytes < 0)
    return false;
  int frames = bytes / m_InputBlock;
  // An upper bound that counts what the resampler still holds; the number really made is what
  // swr_convert returns.
  int room = swr_get_out_samples(m_pResampler, frames);
  uint8_t** converted = nullptr;
  if (room > 0 && av_samples_alloc_array_and_samples(&converted, nullptr, m_pContext->ch_layout.nb_channels, room,
                                                     m_pContext->sample_fmt, 0) < 0)
    return false;
  const uint8_t* in[1] = {pcm};
  int made = room > 0 ? swr_convert(m_pResampler, converted, room, in, frames) : 0;
  bool kept = made >= 0 && (made == 0 || av_audio_fifo_write(m_pFifo, reinterpret_cast<void**>(converted), made) == made);
  // The samples of all planes share one allocation, held by the first pointer; the pointer array
  // is a second one.
  if (converted)
    av_freep(&converted[0]);
  av_freep(&converted);
  return kept && EncodeFrames(false, sink);
}

// With frames of 1024 and 1500 samples waiting, one frame is coded and 476 samples stay. If final
// is set, they go out too, followed by 548 samples of silence.
bool CFfmpegAudioEncoder::EncodeFrames(bool final, const PacketSink& sink)
{
  int size = FrameSize(m_pContext);
  while (av_audio_fifo_size(m_pFifo) >= size || (final && av_audio_fifo_size(m_pFifo) > 0)) {
    // The codec may still hold the last frame's buffer, so each round takes a new one; the unref
    // also clears the fields, which is why they are all set again.
    av_frame_unref(m_pFrame);
    m_pFrame->nb_samples = size;
    m_pFrame->format = m_pContext->sample_fmt;
    m_pFrame->sample_rate = m_pContext->sample_rate;
    if (av_channel_layout_copy(&m_pFrame->ch_layout, &m_pContext->ch_layout) < 0 || av_frame_get_buffer(m_pFrame, 0) < 0)
      return false;
    int available = std::min(av_audio_fifo_size(m_pFifo), size);
    // Silence goes in first and the sound is read over it, so a short last frame ends in silence
    // and not in stray memory.
    av_samples_set_silence(m_pFrame->data, 0, size, m_pContext->ch_layout.nb_channels, m_pContext->sample_fmt);
    if (av_audio_fifo_read(m_pFifo, reinterpret_cast<void**>(m_pFrame->data), available) != available)
      return false;
    m_pFrame->pts = m_NextPts;
    m_NextPts += size;
    // Draining after each frame keeps the codec ready to accept the next one.
    if (avcodec_send_frame(m_pContext, m_pFrame) < 0 || !Drain(sink))
      return false;
  }
  return true;
}

bool CFfmpegAudioEncoder::Drain(const PacketSink& sink)
{
  for (;;) {
    int received = avcodec_receive_packet(m_pContext, m_pPacket);
    // EAGAIN means the codec wants more sound, EOF that it has given its last packet after the
    // flush.
    if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
      return true;
    if (received < 0)
      return false;
    bool taken = sink(m_pPacket);
    // Released before the sink's answer is checked, so a refusal leaks nothing. The sink must copy
    // whatever it wants to keep.
    av_packet_unref(m_pPacket);
    if (!taken)
      return false;
  }
}

// Needs an open context; the callers check for one first.
int CFfmpegAudioEncoder::StartDelay() const
{
  // A codec that holds sound back without draining it has a lead-in that decoders drop.
  return m_pContext->codec->capabilities & AV_CODEC_CAP_DELAY ? 0 : m_pContext->initial_padding;
}

// Writes straight to the fifo, past the resampler, so the count is in samples of the codec's rate.
bool CFfmpegAudioEncoder::QueueSilence(int samples)
{
  if (samples <= 0)
    return true;
  uint8_t** silence = nullptr;
  int channels = m_pContext->ch_layout.nb_channels;
  if (av_samples_alloc_array_and_samples(&silence, nullptr, channels, samples, m_pContext->sample_fmt, 0) < 0)
    return false;
  av_samples_set_silence(silence, 0, samples, channels, m_pContext->sample_fmt);
  bool kept = av_audio_fifo_write(m_pFifo, reinterpret_cast<void**>(silence), samples) == samples;
  av_freep(&silence[0]);
  av_freep(&silence);
  return kept;
}

// Refused once sound is waiting or frames have been numbered, since the silence must come first. A
// delay of 256 starts the numbering at -256, which puts the first real sample at 0.
bool CFfmpegAudioEncoder::Prime()
{
  if (!m_pContext || m_NextPts != 0 || av_audio_fifo_size(m_pFifo) != 0)
    return false;
  int delay = StartDelay();
  m_bPrimed = true;
  m_NextPts = -delay;
  return QueueSilence(delay);
}

// With a padding of 256 and a start delay of the same size, this is -256 unprimed and -512 primed.
// It is 0 when the encoder is closed.
int64_t CFfmpegAudioEncoder::EarliestPts() const
{
  return m_pContext ? (m_bPrimed ? -StartDelay() : 0) - m_pContext->initial_padding : 0;
}

// The NULL frame puts the codec into draining, after which it takes no more sound until Open is
// called again.
bool CFfmpegAudioEncoder::Flush(const PacketSink& sink)
{
  if (!m_pContext)
    return false;
  // Unprimed, the lead-in decoders drop is sound: as much silence at the end keeps the length
  // and codes the last of the sound.
  return QueueSilence(m_bPrimed ? 0 : StartDelay()) && EncodeFrames(true, sink) &&
         avcodec_send_frame(m_pContext, nullptr) >= 0 && Drain(sink);
}
