// A movie read from its file: its tracks, each with its media's sample table, and the
// state with which the movie draws its frames.
#pragma once

#include "FrameDrawer.h"
#include "PacketCursor.h"
#include "qt_sound.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

struct MovieRecord;
struct TrackRecord;

// One stored sample of the stream, in the order of the file: a frame of video, a packet or
// chunk of sound. Its time is when it is shown or heard; the decoding time finds its packet.
struct SampleEntry {
  int64_t time;
  int64_t decodeTime;
  int64_t duration;
  int size;
  bool key;
};

struct MediaRecord {
  TrackRecord* track = nullptr;
  int stream = -1;
  OSType type = 0;
  TimeScale scale = 0;
  std::vector<SampleEntry> samples;
  AVCodecParameters* codec = nullptr;
  // Uncompressed sound: bytes per frame, each frame one sample of one time unit.
  int frameBytes = 0;
  // The sound's reader; each track is read by one thread at a time.
  std::unique_ptr<PacketCursor> cursor;

  ~MediaRecord() { avcodec_parameters_free(&codec); }
  // The entry that holds the media time; -1 when none does.
  int FindSample(int64_t time) const;
  int64_t End() const;
  long SampleCount() const;
};

struct TrackRecord {
  MovieRecord* movie = nullptr;
  MediaRecord media;
};

struct MovieRecord {
  std::string path;
  TimeScale scale = 0;
  TimeValue duration = 0;
  Rect box{};
  std::vector<std::unique_ptr<TrackRecord>> tracks;
  // The drawing state: the movie's time, its picture and its decoder.
  std::mutex drawing;
  TimeValue time = 0;
  GWorldPtr world = nullptr;
  std::unique_ptr<FrameDrawer> drawer;

  // Reads the file's streams and sample tables; false when it holds no movie.
  bool Load(const std::string& file);
  // The first track of visual media, which the movie draws; NULL without one.
  TrackRecord* VisualTrack() const;
  // Media time and movie time, rounded up so that every sample keeps its own movie time.
  TimeValue ToMovieTime(const MediaRecord& media, int64_t time) const;
};
