#include "CMediaFileStream.h"

#include "dshow_readers.h"
#include "dshow_writers.h"
#include "windows.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string_view>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

constexpr AVRational kMediaTime = {1, 10000000};
// A header's duration is believed while the bytes it needs are within this of the file's.
constexpr double kClaimSlack = 1.25;
constexpr double kClaimBytesSlack = 16384;

// Pictures are no media to the file source: libavformat reads one as a movie of one frame
// (an animated GIF of many), but pictures belong to the picture loader, not to a splitter.
// The piped picture demuxers all end in "_pipe".
bool IsPictureFormat(const AVInputFormat* format)
{
  static const char* const kPictureFormats[] = {"image2", "image2pipe", "gif",         "apng",
                                                "ico",    "alias_pix",  "brender_pix", "fits"};
  std::string_view name = format->name;
  return name.ends_with("_pipe") ||
         std::any_of(std::begin(kPictureFormats), std::end(kPictureFormats),
                     [&](const char* picture) { return name == picture; });
}

// A cover picture in a sound file (or a still picture inside a container) is no video.
bool IsStillPicture(const AVStream* stream)
{
  return stream->disposition & (AV_DISPOSITION_ATTACHED_PIC | AV_DISPOSITION_STILL_IMAGE);
}

// The best stream of the kind that is no still picture, or a negative error; the decoder,
// when asked for, is the stream's.
int BestStream(AVFormatContext* format, AVMediaType kind, const AVCodec** decoder)
{
  int best = av_find_best_stream(format, kind, -1, -1, decoder, 0);
  if (best < 0 || !IsStillPicture(format->streams[best]))
    return best;
  for (unsigned index = 0; index < format->nb_streams; ++index)
    if (!IsStillPicture(format->streams[index]) && av_find_best_stream(format, kind, int(index), -1, decoder, 0) >= 0)
      return int(index);
  return AVERROR_STREAM_NOT_FOUND;
}

// The time every stream is dated from, so that streams keep their places against each other.
// Times before a file's own 0 are lead-in a decoder needs (primed sound under a preroll), not a
// later start of the whole file; only a file starting after 0 (MPEG streams) moves back.
REFERENCE_TIME CommonStart(const AVFormatContext* format)
{
  int64_t start = format->start_time;
  if (start == AV_NOPTS_VALUE)
    for (unsigned index = 0; index < format->nb_streams; ++index) {
      const AVStream* stream = format->streams[index];
      if (stream->start_time != AV_NOPTS_VALUE) {
        int64_t streamStart = av_rescale_q(stream->start_time, stream->time_base, AV_TIME_BASE_Q);
        start = start == AV_NOPTS_VALUE ? streamStart : std::min(start, streamStart);
      }
    }
  return start == AV_NOPTS_VALUE || start < 0 ? 0 : av_rescale_q(start, AV_TIME_BASE_Q, kMediaTime);
}

} // namespace

CMediaFileStream::~CMediaFileStream()
{
  Close();
}

void CMediaFileStream::Close()
{
  m_Decoder.Close();
  av_packet_free(&m_pPacket);
  avformat_close_input(&m_pFormat);
  m_Stream = -1;
}

HRESULT CMediaFileStream::Open(const std::string& path, AVMediaType kind)
{
  Close();
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error))
    return VFW_E_NOT_FOUND;
  return OpenInput(path.c_str(), nullptr, kind);
}

HRESULT CMediaFileStream::OpenDevice(const AVInputFormat* format, const std::string& device, AVMediaType kind)
{
  Close();
  if (!format)
    return VFW_E_NOT_FOUND;
  HRESULT result = OpenInput(device.c_str(), format, kind);
  return result == VFW_E_INVALID_FILE_FORMAT ? VFW_E_NOT_FOUND : result;
}

HRESULT CMediaFileStream::OpenInput(const char* url, const AVInputFormat* format, AVMediaType kind)
{
  if (avformat_open_input(&m_pFormat, url, format, nullptr) < 0 || IsPictureFormat(m_pFormat->iformat) ||
      avformat_find_stream_info(m_pFormat, nullptr) < 0) {
    Close();
    return VFW_E_INVALID_FILE_FORMAT;
  }
  // Only a stream that libavcodec can decode counts.
  const AVCodec* decoder = nullptr;
  m_Stream = BestStream(m_pFormat, kind, &decoder);
  m_pPacket = av_packet_alloc();
  if (m_Stream < 0 || !decoder || !m_pPacket) {
    Close();
    return VFW_E_NO_TYPES;
  }
  AVStream* stream = m_pFormat->streams[m_Stream];
  REFERENCE_TIME frameTime = 0;
  if (kind == AVMEDIA_TYPE_VIDEO) {
    AVRational rate = av_guess_frame_rate(m_pFormat, stream, nullptr);
    if (rate.num > 0 && rate.den > 0)
      frameTime = av_rescale(10000000, rate.den, rate.num);
  }
  HRESULT result = m_Decoder.Open(stream->codecpar, stream->time_base, frameTime);
  if (FAILED(result)) {
    Close();
    return result;
  }
  m_Duration = 0;
  if (m_pFormat->duration > 0)
    m_Duration = av_rescale_q(m_pFormat->duration, AV_TIME_BASE_Q, kMediaTime);
  else if (stream->duration > 0)
    m_Duration = av_rescale_q(stream->duration, stream->time_base, kMediaTime);
  if (ClaimsMoreThanItHolds())
    m_Duration = MeasuredDuration();
  m_Origin = CommonStart(m_pFormat);
  m_NextTime = 0;
  m_bDraining = m_bEnded = false;
  return S_OK;
}

bool CMediaFileStream::ClaimsMoreThanItHolds() const
{
  const AVStream* stream = m_pFormat->streams[m_Stream];
  int64_t size = m_pFormat->pb ? avio_size(m_pFormat->pb) : -1;
  if (size <= 0 || stream->codecpar->bit_rate <= 0 || m_Duration <= 0)
    return false;
  // Bytes the stream alone needs for the claimed time; headers and other streams only add.
  double needed = double(m_Duration) / double(kMediaTime.den) * double(stream->codecpar->bit_rate) / 8;
  return needed > double(size) * kClaimSlack + kClaimBytesSlack;
}

REFERENCE_TIME CMediaFileStream::MeasuredDuration()
{
  AVStream* stream = m_pFormat->streams[m_Stream];
  int64_t first = AV_NOPTS_VALUE;
  int64_t last = AV_NOPTS_VALUE;
  while (av_read_frame(m_pFormat, m_pPacket) >= 0) {
    if (m_pPacket->stream_index == m_Stream && m_pPacket->pts != AV_NOPTS_VALUE) {
      int64_t end = m_pPacket->pts + std::max<int64_t>(m_pPacket->duration, 0);
      first = first == AV_NOPTS_VALUE ? m_pPacket->pts : std::min(first, m_pPacket->pts);
      last = last == AV_NOPTS_VALUE ? end : std::max(last, end);
    }
    av_packet_unref(m_pPacket);
  }
  int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : first;
  av_seek_frame(m_pFormat, m_Stream, start == AV_NOPTS_VALUE ? 0 : start, AVSEEK_FLAG_BACKWARD);
  if (last == AV_NOPTS_VALUE)
    return 0;
  return av_rescale_q(last - start, stream->time_base, kMediaTime);
}

HRESULT CMediaFileStream::Seek(REFERENCE_TIME position)
{
  if (!m_pFormat)
    return E_UNEXPECTED;
  AVStream* stream = m_pFormat->streams[m_Stream];
  int64_t target = av_rescale_q((position < 0 ? 0 : position) + m_Origin, kMediaTime, stream->time_base);
  // From the start, the lead-in before 0 is read too.
  if (position <= 0 && stream->start_time != AV_NOPTS_VALUE)
    target = std::min(target, stream->start_time);
  if (av_seek_frame(m_pFormat, m_Stream, target, AVSEEK_FLAG_BACKWARD) < 0)
    return E_FAIL;
  m_Decoder.Reset();
  m_NextTime = position;
  m_bDraining = m_bEnded = false;
  return S_OK;
}

REFERENCE_TIME CMediaFileStream::FrameTime(int64_t pts) const
{
  AVStream* stream = m_pFormat->streams[m_Stream];
  if (pts == AV_NOPTS_VALUE)
    return m_NextTime;
  return av_rescale_q(pts, stream->time_base, kMediaTime) - m_Origin;
}

bool CMediaFileStream::DropBeforeStart(std::vector<BYTE>& data, REFERENCE_TIME* start, REFERENCE_TIME stop) const
{
  if (*start >= 0)
    return true;
  if (stop <= 0)
    return false;
  const CMediaType& type = Type();
  if (type.majortype == MEDIATYPE_Audio && type.formattype == FORMAT_WaveFormatEx && type.pbFormat) {
    const auto* wave = reinterpret_cast<const WAVEFORMATEX*>(type.pbFormat);
    size_t blocks = size_t(av_rescale(-*start, wave->nSamplesPerSec, kMediaTime.den));
    size_t bytes = std::min(data.size(), blocks * wave->nBlockAlign);
    data.erase(data.begin(), data.begin() + std::ptrdiff_t(bytes));
    if (data.empty())
      return false;
  }
  // A picture shown across 0 is shown from 0.
  *start = 0;
  return true;
}

HRESULT CMediaFileStream::Next(std::vector<BYTE>& data, REFERENCE_TIME* start, REFERENCE_TIME* stop)
{
  if (!m_pFormat)
    return E_UNEXPECTED;
  while (!m_bEnded) {
    int64_t timestamp = AV_NOPTS_VALUE;
    REFERENCE_TIME length = 0;
    HRESULT received = m_Decoder.Receive(data, &timestamp, &length);
    if (received == S_OK) {
      *start = FrameTime(timestamp);
      *stop = *start + length;
      m_NextTime = *stop;
      if (DropBeforeStart(data, start, *stop))
        return S_OK;
      continue;
    }
    if (FAILED(received))
      return received;
    if (m_bDraining) {
      m_bEnded = true;
      break;
    }
    if (av_read_frame(m_pFormat, m_pPacket) < 0) {
      m_bDraining = true;
      m_Decoder.Send(nullptr);
      continue;
    }
    if (m_pPacket->stream_index == m_Stream)
      // A damaged packet is dropped; the stream goes on with the next one.
      m_Decoder.Send(m_pPacket);
    av_packet_unref(m_pPacket);
  }
  return S_FALSE;
}

HRESULT CMediaFileStream::Next(SDecodedChunk& chunk)
{
  chunk.offset = 0;
  return Next(chunk.data, &chunk.start, &chunk.stop);
}

void SDecodedChunk::CopyPart(IMediaSample* sample, REFERENCE_TIME* partStart, REFERENCE_TIME* partStop)
{
  BYTE* buffer = nullptr;
  sample->GetPointer(&buffer);
  size_t length = std::min(data.size() - offset, size_t(sample->GetSize()));
  std::memcpy(buffer, data.data() + offset, length);
  sample->SetActualDataLength(LONG(length));
  REFERENCE_TIME span = stop - start;
  *partStart = start + REFERENCE_TIME(double(span) * double(offset) / double(data.size()));
  offset += length;
  *partStop = start + REFERENCE_TIME(double(span) * double(offset) / double(data.size()));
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
  bool media = !IsPictureFormat(format->iformat) && avformat_find_stream_info(format, nullptr) >= 0 &&
               (BestStream(format, AVMEDIA_TYPE_VIDEO, nullptr) >= 0 ||
                BestStream(format, AVMEDIA_TYPE_AUDIO, nullptr) >= 0);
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
