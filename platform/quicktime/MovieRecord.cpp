#include "MovieRecord.h"

#include "MovieHeader.h"

#include <algorithm>

namespace {

// The largest side of a picture the layer's decoders take.
constexpr int kLargestSide = 16384;

OSType HandlerType(const AVCodecParameters* codec)
{
  switch (codec->codec_type) {
  case AVMEDIA_TYPE_VIDEO:
    return VideoMediaType;
  case AVMEDIA_TYPE_AUDIO:
    return SoundMediaType;
  case AVMEDIA_TYPE_SUBTITLE:
    return TextMediaType;
  case AVMEDIA_TYPE_DATA:
    return codec->codec_tag == MKTAG('t', 'm', 'c', 'd') ? TimeCodeMediaType : OSType('data');
  default:
    return OSType('none');
  }
}

// The stream's samples from the demuxer's index, each lasting until the next one starts.
// Video stored out of its order is shown from its first time on: its decoding times,
// moved to start there, are the times its frames are shown at.
void ReadSamples(AVStream* stream, MediaRecord& media)
{
  int count = avformat_index_get_entries_count(stream);
  for (int i = 0; i < count; ++i) {
    const AVIndexEntry* entry = avformat_index_get_entry(stream, i);
    if (entry->flags & AVINDEX_DISCARD_FRAME)
      continue;
    media.samples.push_back(
        {entry->timestamp, entry->timestamp, 0, entry->size, (entry->flags & AVINDEX_KEYFRAME) != 0});
  }
  if (media.type == VideoMediaType && !media.samples.empty() && stream->start_time != AV_NOPTS_VALUE) {
    int64_t shift = stream->start_time - media.samples.front().decodeTime;
    for (SampleEntry& sample : media.samples)
      sample.time += shift;
  }
  int64_t end = stream->duration != AV_NOPTS_VALUE ? stream->duration : 0;
  if (stream->start_time != AV_NOPTS_VALUE && stream->start_time > 0)
    end += stream->start_time;
  for (size_t i = 0; i < media.samples.size(); ++i) {
    SampleEntry& sample = media.samples[i];
    if (i + 1 < media.samples.size())
      sample.duration = media.samples[i + 1].time - sample.time;
    else if (media.frameBytes > 0)
      sample.duration = sample.size / media.frameBytes;
    else
      sample.duration = end > sample.time ? end - sample.time : (i > 0 ? media.samples[i - 1].duration : 1);
  }
}

// Bytes per frame of uncompressed sound whose every frame is one time unit; 0 otherwise.
int FrameBytes(const AVCodecParameters* codec, TimeScale scale)
{
  int bits = av_get_bits_per_sample(codec->codec_id);
  if (codec->codec_type != AVMEDIA_TYPE_AUDIO || bits <= 0 || bits % 8 != 0 || codec->sample_rate != scale)
    return 0;
  return bits / 8 * codec->ch_layout.nb_channels;
}

} // namespace

int MediaRecord::FindSample(int64_t time) const
{
  auto after = std::upper_bound(samples.begin(), samples.end(), time,
                                [](int64_t t, const SampleEntry& sample) { return t < sample.time; });
  if (after == samples.begin())
    return -1;
  const SampleEntry& sample = *(after - 1);
  return time < sample.time + sample.duration ? int(after - samples.begin()) - 1 : -1;
}

int64_t MediaRecord::End() const
{
  return samples.empty() ? 0 : samples.back().time + samples.back().duration;
}

long MediaRecord::SampleCount() const
{
  if (frameBytes <= 0)
    return long(samples.size());
  long frames = 0;
  for (const SampleEntry& sample : samples)
    frames += long(sample.duration);
  return frames;
}

bool MovieRecord::Load(const std::string& file)
{
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, file.c_str(), nullptr, nullptr) < 0)
    return false;
  // Movies of the QuickTime family; the same demuxer reads MP4 and 3GP files.
  bool movie = std::string(format->iformat->name).find("mov") != std::string::npos &&
               avformat_find_stream_info(format, nullptr) >= 0;
  if (movie) {
    path = file;
    scale = ReadMovieTimeScale(file);
    if (scale <= 0)
      scale = 600;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
      AVStream* stream = format->streams[i];
      if (stream->disposition & AV_DISPOSITION_ATTACHED_PIC || stream->time_base.num != 1)
        continue;
      auto track = std::make_unique<TrackRecord>();
      track->movie = this;
      MediaRecord& media = track->media;
      media.track = track.get();
      media.stream = int(i);
      media.codec = avcodec_parameters_alloc();
      if (!media.codec || avcodec_parameters_copy(media.codec, stream->codecpar) < 0)
        continue;
      media.type = HandlerType(media.codec);
      // Pictures larger than the decoders take cannot be shown; a damaged header would
      // otherwise ask for gigabytes of offscreen picture.
      if (media.type == VideoMediaType && (media.codec->width > kLargestSide || media.codec->height > kLargestSide))
        continue;
      media.scale = stream->time_base.den;
      media.frameBytes = media.type == SoundMediaType ? FrameBytes(media.codec, media.scale) : 0;
      ReadSamples(stream, media);
      if (media.type == VideoMediaType && box.right == 0) {
        box.right = short(std::min(media.codec->width, 32767));
        box.bottom = short(std::min(media.codec->height, 32767));
      }
      tracks.push_back(std::move(track));
    }
    for (const auto& track : tracks)
      duration = std::max(duration, ToMovieTime(track->media, track->media.End()));
  }
  avformat_close_input(&format);
  return movie;
}

TrackRecord* MovieRecord::VisualTrack() const
{
  for (const auto& track : tracks)
    if (track->media.type == VideoMediaType)
      return track.get();
  return nullptr;
}

TimeValue MovieRecord::ToMovieTime(const MediaRecord& media, int64_t time) const
{
  if (media.scale <= 0)
    return 0;
  int64_t movieTime = av_rescale_rnd(time, scale, media.scale, AV_ROUND_UP);
  return TimeValue(std::clamp<int64_t>(movieTime, INT32_MIN, INT32_MAX));
}
