#include "CMediaFileStream.h"

#include "CVideoFrameConverter.h"
#include "dshow_readers.h"
#include "dshow_writers.h"
#include "windows.h"

#include <cstring>
#include <filesystem>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace {

constexpr AVRational kMediaTime = {1, 10000000};

// The largest audio sample: a tenth of a second is far above any decoder's frame.
constexpr int kAudioChunkDivisor = 10;

} // namespace

CMediaFileStream::~CMediaFileStream()
{
  Close();
}

void CMediaFileStream::Close()
{
  sws_freeContext(m_pScaler);
  m_pScaler = nullptr;
  swr_free(&m_pResampler);
  av_frame_free(&m_pFrame);
  av_packet_free(&m_pPacket);
  avcodec_free_context(&m_pCodec);
  avformat_close_input(&m_pFormat);
  m_Stream = -1;
  m_Type.ResetFormatBuffer();
  m_Type.InitMediaType();
}

HRESULT CMediaFileStream::Open(const std::string& path, AVMediaType kind)
{
  Close();
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error))
    return VFW_E_NOT_FOUND;
  if (avformat_open_input(&m_pFormat, path.c_str(), nullptr, nullptr) < 0 ||
      avformat_find_stream_info(m_pFormat, nullptr) < 0) {
    Close();
    return VFW_E_INVALID_FILE_FORMAT;
  }
  const AVCodec* decoder = nullptr;
  m_Stream = av_find_best_stream(m_pFormat, kind, -1, -1, &decoder, 0);
  if (m_Stream < 0 || !decoder) {
    Close();
    return VFW_E_NO_TYPES;
  }
  m_Kind = kind;
  AVStream* stream = m_pFormat->streams[m_Stream];
  m_pCodec = avcodec_alloc_context3(decoder);
  m_pPacket = av_packet_alloc();
  m_pFrame = av_frame_alloc();
  if (!m_pCodec || !m_pPacket || !m_pFrame || avcodec_parameters_to_context(m_pCodec, stream->codecpar) < 0 ||
      avcodec_open2(m_pCodec, decoder, nullptr) < 0) {
    Close();
    return VFW_E_NO_TYPES;
  }
  if (m_pFormat->duration > 0)
    m_Duration = av_rescale_q(m_pFormat->duration, AV_TIME_BASE_Q, kMediaTime);
  else if (stream->duration > 0)
    m_Duration = av_rescale_q(stream->duration, stream->time_base, kMediaTime);
  HRESULT result = MakeType();
  if (FAILED(result))
    Close();
  m_NextTime = 0;
  m_bDraining = m_bEnded = false;
  return result;
}

HRESULT CMediaFileStream::MakeType()
{
  if (m_Kind == AVMEDIA_TYPE_VIDEO) {
    if (m_pCodec->width <= 0 || m_pCodec->height <= 0 || m_pCodec->width > 16384 || m_pCodec->height > 16384)
      return VFW_E_NO_TYPES;
    AVRational rate = av_guess_frame_rate(m_pFormat, m_pFormat->streams[m_Stream], nullptr);
    m_FrameTime = rate.num > 0 && rate.den > 0 ? av_rescale(10000000, rate.den, rate.num) : 400000;
    const SDibFormat* format = CVideoFrameConverter::FindFormat(AV_PIX_FMT_BGR0);
    if (!format)
      return VFW_E_NO_TYPES;
    HRESULT result = CVideoFrameConverter::MakeType(&m_Type, *format, m_pCodec->width, m_pCodec->height, m_FrameTime);
    m_SampleSize = LONG(m_Type.lSampleSize);
    return result;
  }
  int channels = m_pCodec->ch_layout.nb_channels;
  if (m_pCodec->sample_rate <= 0 || channels <= 0 || channels > 8)
    return VFW_E_NO_TYPES;
  WAVEFORMATEX wave = {};
  wave.wFormatTag = WAVE_FORMAT_PCM;
  wave.nChannels = WORD(channels);
  wave.nSamplesPerSec = DWORD(m_pCodec->sample_rate);
  wave.wBitsPerSample = 16;
  wave.nBlockAlign = WORD(2 * channels);
  wave.nAvgBytesPerSec = wave.nSamplesPerSec * wave.nBlockAlign;
  m_Type.InitMediaType();
  m_Type.SetType(&MEDIATYPE_Audio);
  m_Type.SetSubtype(&MEDIASUBTYPE_PCM);
  m_Type.SetFormatType(&FORMAT_WaveFormatEx);
  m_Type.SetTemporalCompression(FALSE);
  m_Type.SetSampleSize(wave.nBlockAlign);
  if (!m_Type.SetFormat(reinterpret_cast<const BYTE*>(&wave), sizeof wave))
    return E_OUTOFMEMORY;
  m_SampleSize = LONG(wave.nAvgBytesPerSec / kAudioChunkDivisor + wave.nBlockAlign);
  AVChannelLayout layout;
  av_channel_layout_default(&layout, channels);
  int failed = swr_alloc_set_opts2(&m_pResampler, &layout, AV_SAMPLE_FMT_S16, m_pCodec->sample_rate,
                                   &m_pCodec->ch_layout, m_pCodec->sample_fmt, m_pCodec->sample_rate, 0, nullptr);
  av_channel_layout_uninit(&layout);
  if (failed < 0 || swr_init(m_pResampler) < 0)
    return VFW_E_NO_TYPES;
  return S_OK;
}

HRESULT CMediaFileStream::Seek(REFERENCE_TIME position)
{
  if (!m_pFormat)
    return E_UNEXPECTED;
  AVStream* stream = m_pFormat->streams[m_Stream];
  int64_t target = av_rescale_q(position < 0 ? 0 : position, kMediaTime, stream->time_base);
  if (stream->start_time != AV_NOPTS_VALUE)
    target += stream->start_time;
  if (av_seek_frame(m_pFormat, m_Stream, target, AVSEEK_FLAG_BACKWARD) < 0)
    return E_FAIL;
  avcodec_flush_buffers(m_pCodec);
  m_NextTime = position;
  m_bDraining = m_bEnded = false;
  return S_OK;
}

REFERENCE_TIME CMediaFileStream::FrameTime(int64_t pts) const
{
  AVStream* stream = m_pFormat->streams[m_Stream];
  if (pts == AV_NOPTS_VALUE)
    return m_NextTime;
  if (stream->start_time != AV_NOPTS_VALUE)
    pts -= stream->start_time;
  return av_rescale_q(pts, stream->time_base, kMediaTime);
}

HRESULT CMediaFileStream::Next(std::vector<BYTE>& data, REFERENCE_TIME* start, REFERENCE_TIME* stop)
{
  if (!m_pFormat)
    return E_UNEXPECTED;
  while (!m_bEnded) {
    int received = avcodec_receive_frame(m_pCodec, m_pFrame);
    if (received == 0) {
      HRESULT result = Convert(data, start, stop);
      av_frame_unref(m_pFrame);
      return result;
    }
    if (received == AVERROR_EOF) {
      m_bEnded = true;
      break;
    }
    if (received != AVERROR(EAGAIN))
      return E_FAIL;
    if (m_bDraining) {
      m_bEnded = true;
      break;
    }
    int read = av_read_frame(m_pFormat, m_pPacket);
    if (read < 0) {
      m_bDraining = true;
      avcodec_send_packet(m_pCodec, nullptr);
      continue;
    }
    if (m_pPacket->stream_index == m_Stream)
      // A damaged packet is dropped; the stream goes on with the next one.
      avcodec_send_packet(m_pCodec, m_pPacket);
    av_packet_unref(m_pPacket);
  }
  return S_FALSE;
}

HRESULT CMediaFileStream::Convert(std::vector<BYTE>& data, REFERENCE_TIME* start, REFERENCE_TIME* stop)
{
  REFERENCE_TIME begin = FrameTime(m_pFrame->best_effort_timestamp);
  if (m_Kind == AVMEDIA_TYPE_VIDEO) {
    if (m_pFrame->width != m_pCodec->width || m_pFrame->height != m_pCodec->height)
      return VFW_E_INVALIDMEDIATYPE;
    m_pScaler = sws_getCachedContext(m_pScaler, m_pFrame->width, m_pFrame->height, AVPixelFormat(m_pFrame->format),
                                     m_pFrame->width, m_pFrame->height, AV_PIX_FMT_BGR0, SWS_BILINEAR, nullptr,
                                     nullptr, nullptr);
    if (!m_pScaler)
      return E_FAIL;
    data.resize(size_t(m_SampleSize));
    // Bottom-up: the last row of the buffer is the top of the picture.
    int stride = m_pFrame->width * 4;
    uint8_t* planes[4] = {data.data() + size_t(stride) * size_t(m_pFrame->height - 1), nullptr, nullptr, nullptr};
    int strides[4] = {-stride, 0, 0, 0};
    sws_scale(m_pScaler, m_pFrame->data, m_pFrame->linesize, 0, m_pFrame->height, planes, strides);
    *start = begin;
    *stop = begin + m_FrameTime;
  } else {
    int channels = m_pCodec->ch_layout.nb_channels;
    int capacity = swr_get_out_samples(m_pResampler, m_pFrame->nb_samples);
    if (capacity < 0)
      return E_FAIL;
    data.resize(size_t(capacity) * size_t(channels) * 2);
    uint8_t* out[1] = {data.data()};
    int samples = swr_convert(m_pResampler, out, capacity, const_cast<const uint8_t**>(m_pFrame->extended_data),
                              m_pFrame->nb_samples);
    if (samples < 0)
      return E_FAIL;
    data.resize(size_t(samples) * size_t(channels) * 2);
    *start = begin;
    *stop = begin + av_rescale(samples, 10000000, m_pCodec->sample_rate);
  }
  m_NextTime = *stop;
  return S_OK;
}

HRESULT CMediaFileStream::Probe(const std::string& path, GUID* subtype)
{
  *subtype = GUID_NULL;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error))
    return VFW_E_NOT_FOUND;
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
    return VFW_E_UNKNOWN_FILE_TYPE;
  bool media = avformat_find_stream_info(format, nullptr) >= 0 &&
               (av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0) >= 0 ||
                av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0);
  std::string name = format->iformat->name;
  avformat_close_input(&format);
  if (!media)
    return VFW_E_UNKNOWN_FILE_TYPE;
  static const struct {
    const char* name;
    const GUID* subtype;
  } kContainers[] = {
    {"avi", &MEDIASUBTYPE_Avi},          {"wav", &MEDIASUBTYPE_WAVE},
    {"mpeg", &MEDIASUBTYPE_MPEG1System}, {"mpegts", &MEDIASUBTYPE_MPEG2_PROGRAM},
    {"asf", &MEDIASUBTYPE_Asf},          {"mov,mp4,m4a,3gp,3g2,mj2", &MEDIASUBTYPE_QTMovie},
  };
  for (const auto& container : kContainers)
    if (name == container.name)
      *subtype = *container.subtype;
  return S_OK;
}
