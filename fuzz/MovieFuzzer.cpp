// A movie file through the movie calls as the QuickTime source makes them: its tracks and
// their descriptions, the first samples of each, and a frame drawn offscreen.
#include "FuzzInput.h"
#include "Movies.h"

namespace {

// Reads the track's description and samples for any media type, but draws only for video. The
// drawing shows the whole movie, so a movie with two video tracks is drawn twice.
void ReadTrack(Movie movie, Media media)
{
  OSType type = 0;
  GetMediaHandlerDescription(media, &type, nullptr, nullptr);
  GetMediaSampleCount(media);
  // The handle starts empty and the movie call resizes it to fit the description; the sample
  // handle below works the same way.
  Handle description = NewHandle(0);
  if (GetMediaSampleDescriptionCount(media) > 0)
    GetMediaSampleDescription(media, 1, reinterpret_cast<SampleDescriptionHandle>(description));
  Handle samples = NewHandle(0);
  TimeValue time = 0;
  for (int i = 0; i < 4; ++i) {
    long size = 0, count = 0;
    TimeValue sampleTime = 0, perSample = 0;
    // Each call may return up to 64 samples and 1048576 bytes. A duration or count of zero or less
    // also ends the loop, because the time would not move forward.
    if (GetMediaSample(media, samples, 1 << 20, &size, time, &sampleTime, &perSample, nullptr, nullptr, 64, &count,
                       nullptr) != noErr || perSample <= 0 || count <= 0)
      break;
    // Continues behind the samples just returned: a start of 600 with 3 samples of 100 each gives
    // 900.
    time = sampleTime + perSample * count;
  }
  DisposeHandle(samples);
  DisposeHandle(description);
  if (type != VideoMediaType)
    return;
  Rect box{};
  GetMovieBox(movie, &box);
  GWorldPtr world = nullptr;
  if (QTNewGWorld(&world, k32BGRAPixelFormat, &box, nullptr, nullptr, 0) != noErr)
    return;
  SetMovieGWorld(movie, world, nullptr);
  SetMovieTimeValue(movie, 0);
  // A time of 0 gives the movie a single round of service, enough to draw the frame at time 0.
  MoviesTask(movie, 0);
  // The movie must let go of the offscreen world before it is disposed, as the movie itself lives
  // on for further tracks.
  SetMovieGWorld(movie, nullptr, nullptr);
  DisposeGWorld(world);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  InitializeQTML(0);
  EnterMovies();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static const std::string path = FuzzPath("movie.mov");
  if (!WriteFuzzFile(path, data, size))
    return 0;
  FSSpec spec;
  short file = 0;
  if (NativePathNameToFSSpec(path.c_str(), &spec, 0) != noErr || OpenMovieFile(&spec, &file, fsRdPerm) != noErr)
    return 0;
  Movie movie = nullptr;
  if (NewMovieFromFile(&movie, file, nullptr, nullptr, newMovieActive, nullptr) == noErr && movie) {
    // Track indexes start at 1, so the count itself is a valid index.
    for (long i = 1; i <= GetMovieTrackCount(movie); ++i)
      ReadTrack(movie, GetTrackMedia(GetMovieIndTrack(movie, i)));
    DisposeMovie(movie);
  }
  // Closed only after the movie is disposed, since its media may still be read from this file; it
  // is also reached when no movie could be made.
  CloseMovieFile(file);
  return 0;
}
