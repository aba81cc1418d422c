/*
 * Decodes the packets of one stream and converts each frame to an uncompressed type fixed when the
 * stream is opened. Open finds the decoder and MakeType settles the type, the sample size and, for
 * sound, the resampler. After that Send takes packets and Receive passes each decoded frame
 * through Convert, which checks it against that type. Close returns everything to the unopened
 * state, both before an opening and after a failed one.
 */
#include "CMediaDecoder.h"

#include "CVideoFrameConverter.h"
#include "windows.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace {

// The largest audio sample: a tenth of a second is far above any decoder's frame.
constexpr int kAudioChunkDivisor = 10;
// Keeps the frame size within a LONG: 16384 x 16384 pixels of 4 bytes are 1,073,741,824 bytes.
constexpr int kLargestSide = 16384;
constexpr int kMostChannels = 8;

} // namespace

CMediaDecoder::~CMediaDecoder()
{
  Close();
}

// May be called repeatedly and on a half-opened decoder, since the libav free functions accept
// null. They also clear the pointer they are given, except sws_freeContext, which takes it by
// value; hence the assignment after it.
void CMediaDecoder::Close()
{
  sws_freeContext(m_pScaler);
  m_pScaler = nullptr;
  swr_free(&m_pResampler);
  av_frame_free(&m_pFrame);
  avcodec_free_context(&m_pCodec);
  m_Type.ResetFormatBuffer();
  m_Type.InitMediaType();
  m_SampleSize = 0;
}

HRESULT CMediaDecoder::Open(const AVCodecParameters* parameters, AVRational timeBase, REFERENCE_TIME frameTime)
{
  Close();
  const AVCodec* decoder = parameters ? avcodec_find_decoder(parameters->codec_id) : nullptr;
  if (!decoder)
    return VFW_E_NO_TYPES;
  m_pCodec = avcodec_alloc_context3(decoder);
  m_pFrame = av_frame_alloc();
  if (!m_pCodec || !m_pFrame || avcodec_parameters_to_context(m_pCodec, parameters) < 0) {
    Close();
    return VFW_E_NO_TYPES;
  }
  // Tells the decoder the unit of the packet times, and has to be set before the codec is opened.
  m_pCodec->pkt_timebase = timeBase;
  // The type is made only after opening, because a decoder may settle its sample format just then.
  HRESULT result = avcodec_open2(m_pCodec, decoder, nullptr) < 0 ? VFW_E_NO_TYPES : MakeType(frameTime);
  if (FAILED(result))
    Close();
  return result;
}

// On failure it leaves what it has built so far; Open clears that with Close.
HRESULT CMediaDecoder::MakeType(REFERENCE_TIME frameTime)
{
  if (m_pCodec->codec_type == AVMEDIA_TYPE_VIDEO) {
    if (m_pCodec->width <= 0 || m_pCodec->height <= 0 || m_pCodec->width > kLargestSide ||
        m_pCodec->height > kLargestSide)
      return VFW_E_NO_TYPES;
    // Times are in units of 100 ns, so 25 frames a second give 10,000,000 / 25 = 400000.
    m_FrameTime = frameTime > 0 ? frameTime : 400000;
    // The same pixel format that Convert asks the scaler for; the two must stay equal or the data
    // would not match the type.
    const SDibFormat* format = CVideoFrameConverter::FindFormat(AV_PIX_FMT_BGR0);
    if (!format)
      return VFW_E_NO_TYPES;
    HRESULT result = CVideoFrameConverter::MakeType(&m_Type, *format, m_pCodec->width, m_pCodec->height, m_FrameTime);
    m_SampleSize = LONG(m_Type.lSampleSize);
    return result;
  }
  if (m_pCodec->codec_type != AVMEDIA_TYPE_AUDIO)
    return VFW_E_NO_TYPES;
  int channels = m_pCodec->ch_layout.nb_channels;
  if (m_pCodec->sample_rate <= 0 || channels <= 0 || channels > kMostChannels)
    return VFW_E_NO_TYPES;
  // 8-bit sound stays 8-bit, as the file holds it; every other resolution becomes 16-bit.
  AVSampleFormat sampleFormat = av_get_packed_sample_fmt(m_pCodec->sample_fmt) == AV_SAMPLE_FMT_U8
                                  ? AV_SAMPLE_FMT_U8
                                  : AV_SAMPLE_FMT_S16;
  WAVEFORMATEX wave = {};
  wave.wFormatTag = WAVE_FORMAT_PCM;
  wave.nChannels = WORD(channels);
  wave.nSamplesPerSec = DWORD(m_pCodec->sample_rate);
  // Stereo at 44100 Hz in 16 bits gives a block of 4 bytes and 176400 bytes a second.
  wave.wBitsPerSample = WORD(8 * av_get_bytes_per_sample(sampleFormat));
  wave.nBlockAlign = WORD(wave.wBitsPerSample / 8 * channels);
  wave.nAvgBytesPerSec = wave.nSamplesPerSec * wave.nBlockAlign;
  m_Type.InitMediaType();
  m_Type.SetType(&MEDIATYPE_Audio);
  m_Type.SetSubtype(&MEDIASUBTYPE_PCM);
  m_Type.SetFormatType(&FORMAT_WaveFormatEx);
  m_Type.SetTemporalCompression(FALSE);
  m_Type.SetSampleSize(wave.nBlockAlign);
  if (!m_Type.SetFormat(reinterpret_cast<const BYTE*>(&wave), sizeof wave))
    return E_OUTOFMEMORY;
  // The added block makes up for the division rounding down: 176400 / 10 + 4 = 17644 bytes.
  m_SampleSize = LONG(wave.nAvgBytesPerSec / kAudioChunkDivisor + wave.nBlockAlign);
  AVChannelLayout layout;
  av_channel_layout_default(&layout, channels);
  // Rate and channel count are the same on both sides, so the resampler only changes the sample
  // format, interleaves the channels and brings them into the default order for their number.
  int failed = swr_alloc_set_opts2(&m_pResampler, &layout, sampleFormat, m_pCodec->sample_rate,
                                   &m_pCodec->ch_layout, m_pCodec->sample_fmt, m_pCodec->sample_rate, 0, nullptr);
  av_channel_layout_uninit(&layout);
  if (failed < 0 || swr_init(m_pResampler) < 0)
    return VFW_E_NO_TYPES;
  return S_OK;
}

// Frames should be taken with Receive until it gives S_FALSE before more is sent: a decoder that
// is full answers EAGAIN, which comes out here as E_FAIL. End of file counts as success, so asking
// for a drain twice does no harm.
HRESULT CMediaDecoder::Send(const AVPacket* packet)
{
  if (!m_pCodec)
    return E_UNEXPECTED;
  int sent = avcodec_send_packet(m_pCodec, packet);
  return sent == 0 || sent == AVERROR_EOF ? S_OK : E_FAIL;
}

HRESULT CMediaDecoder::Receive(std::vector<BYTE>& data, int64_t* timestamp, REFERENCE_TIME* length)
{
  if (!m_pCodec)
    return E_UNEXPECTED;
  int received = avcodec_receive_frame(m_pCodec, m_pFrame);
  if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
    return S_FALSE;
  if (received < 0)
    return E_FAIL;
  *timestamp = m_pFrame->best_effort_timestamp;
  HRESULT result = Convert(data, length);
  // The frame is given back even when the conversion failed, so that a refused frame does not keep
  // its buffers.
  av_frame_unref(m_pFrame);
  return result;
}

// The type, scaler and resampler stay as they are, so decoding can go on at another place in the
// same stream.
void CMediaDecoder::Reset()
{
  if (m_pCodec)
    avcodec_flush_buffers(m_pCodec);
}

HRESULT CMediaDecoder::Convert(std::vector<BYTE>& data, REFERENCE_TIME* length)
{
  // The codec takes on the size and layout of each frame it decodes; the buffers and the
  // resampler keep those of the type, so a frame that differs from it is refused.
  if (m_pCodec->codec_type == AVMEDIA_TYPE_VIDEO) {
    const BITMAPINFOHEADER& header = reinterpret_cast<const VIDEOINFOHEADER*>(m_Type.Format())->bmiHeader;
    if (m_pFrame->width != header.biWidth || m_pFrame->height != header.biHeight)
      return VFW_E_INVALIDMEDIATYPE;
    // Returns the old scaler while the parameters are unchanged, else frees it and makes a new
    // one, so the result must replace the member. This lets the pixel format differ from frame to
    // frame.
    m_pScaler = sws_getCachedContext(m_pScaler, m_pFrame->width, m_pFrame->height, AVPixelFormat(m_pFrame->format),
                                     m_pFrame->width, m_pFrame->height, AV_PIX_FMT_BGR0, SWS_BILINEAR, nullptr,
                                     nullptr, nullptr);
    if (!m_pScaler)
      return E_FAIL;
    data.resize(size_t(m_SampleSize));
    // Bottom-up: the last row of the buffer is the top of the picture.
    int stride = m_pFrame->width * 4;
    // Starts at the last row and steps back by one stride per row. At 640 x 480 the stride is 2560
    // and the first row goes to offset 2560 x 479 = 1,226,240. Four-byte pixels need no padding at
    // the row ends.
    uint8_t* planes[4] = {data.data() + size_t(stride) * size_t(m_pFrame->height - 1), nullptr, nullptr, nullptr};
    int strides[4] = {-stride, 0, 0, 0};
    sws_scale(m_pScaler, m_pFrame->data, m_pFrame->linesize, 0, m_pFrame->height, planes, strides);
    *length = m_FrameTime;
    return S_OK;
  }
  const auto* wave = reinterpret_cast<const WAVEFORMATEX*>(m_Type.Format());
  int channels = wave->nChannels;
  size_t block = wave->nBlockAlign;
  int64_t rate = 0;
  AVSampleFormat format = AV_SAMPLE_FMT_NONE;
  // The resampler is asked for the rate and format it was set up with, because the codec context
  // may have moved on with the frame.
  if (av_opt_get_int(m_pResampler, "in_sample_rate", 0, &rate) < 0 ||
      av_opt_get_sample_fmt(m_pResampler, "in_sample_fmt", 0, &format) < 0 || rate != m_pFrame->sample_rate ||
      format != m_pFrame->format || m_pFrame->ch_layout.nb_channels != channels)
    return VFW_E_INVALIDMEDIATYPE;
  // An upper bound that includes samples the resampler still holds. The buffer is made this large
  // first and cut to the samples really written afterwards.
  int capacity = swr_get_out_samples(m_pResampler, m_pFrame->nb_samples);
  if (capacity < 0)
    return E_FAIL;
  data.resize(size_t(capacity) * block);
  // Interleaved output has a single plane, so one pointer is enough for any number of channels.
  uint8_t* out[1] = {data.data()};
  int samples = swr_convert(m_pResampler, out, capacity, const_cast<const uint8_t**>(m_pFrame->extended_data),
                            m_pFrame->nb_samples);
  if (samples < 0)
    return E_FAIL;
  // The duration follows from the samples written, not from those in the frame: 1024 samples at
  // 48000 Hz last 213333 units.
  data.resize(size_t(samples) * block);
  *length = av_rescale(samples, 10000000, m_pCodec->sample_rate);
  return S_OK;
}
