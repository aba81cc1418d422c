// Movies and sounds that the playback and conversion tests play and convert, made by the
// ffmpeg program: one colour over the whole picture, a 440 Hz tone.
#pragma once

#include <string>

struct SMovie {
  int width;
  int height;
  double seconds;
  // The ffmpeg encoders; NULL leaves the stream out.
  const char* videoCodec;
  const char* audioCodec;
};

// False when ffmpeg could not make it.
bool MakeMovie(const std::string& path, const SMovie& movie);
