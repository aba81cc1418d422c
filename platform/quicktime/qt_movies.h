// Movies, their tracks and media: opening a movie file, walking its tracks, finding and
// drawing its frames, and reading its media samples.
#pragma once

#include "qt_files.h"
#include "qt_gworld.h"
#include "qt_memory.h"

typedef struct MovieRecord* Movie;
typedef struct TrackRecord* Track;
typedef struct MediaRecord* Media;

enum : OSType {
  VideoMediaType = 'vide',
  SoundMediaType = 'soun',
  TextMediaType = 'text',
  TimeCodeMediaType = 'tmcd',
  VisualMediaCharacteristic = 'eyes',
  AudioMediaCharacteristic = 'ears'
};

enum : SInt8 { fsRdPerm = 1 };
enum : short { mediaSampleNotSync = 1 << 0 };
enum : short { newMovieActive = 1 << 0 };
enum : short {
  nextTimeMediaSample = 1 << 0,
  nextTimeMediaEdit = 1 << 1,
  nextTimeTrackEdit = 1 << 2,
  nextTimeSyncSample = 1 << 3,
  nextTimeStep = 1 << 4,
  nextTimeEdgeOK = 1 << 14
};

struct SampleDescription {
  int32_t descSize;
  int32_t dataFormat;
  int32_t resvd1;
  int16_t resvd2;
  int16_t dataRefIndex;
};
typedef SampleDescription* SampleDescriptionPtr;
typedef SampleDescriptionPtr* SampleDescriptionHandle;

// The result of the calling thread's last movie call.
OSErr GetMoviesError();

// Read permission only; the reference number names the open file until it is closed.
OSErr OpenMovieFile(const FSSpec* file, short* refNum, SInt8 permission);
OSErr CloseMovieFile(short refNum);
OSErr NewMovieFromFile(Movie* movie, short refNum, short* resId, StringPtr resName, short flags,
                       Boolean* dataRefWasChanged);
void DisposeMovie(Movie movie);

long GetMovieTrackCount(Movie movie);
// Tracks count from 1; NULL for an index outside the movie.
Track GetMovieIndTrack(Movie movie, long index);
Media GetTrackMedia(Track track);
void GetMediaHandlerDescription(Media media, OSType* mediaType, Str255 creatorName, OSType* creatorManufacturer);

// The size of the movie's picture, from the origin.
void GetMovieBox(Movie movie, Rect* box);
TimeScale GetMovieTimeScale(Movie movie);
TimeValue GetMovieDuration(Movie movie);

long GetMediaSampleCount(Media media);
TimeScale GetMediaTimeScale(Media media);
TimeValue GetMediaDuration(Media media);
long GetMediaSampleDescriptionCount(Media media);
// Resizes the handle to the description (extensions included).
void GetMediaSampleDescription(Media media, long index, SampleDescriptionHandle description);

// The next sample time of the movie's tracks of the characteristics, after the time or at
// it with nextTimeEdgeOK, in the movie's time scale; -1 when there is none.
void GetMovieNextInterestingTime(Movie movie, short flags, short numMediaTypes, const OSType* whichMediaTypes,
                                 TimeValue time, Fixed rate, TimeValue* interestingTime,
                                 TimeValue* interestingDuration);
void SetMovieTimeValue(Movie movie, TimeValue time);
// Draws the frame of the movie's time into its picture.
void SetMovieGWorld(Movie movie, CGrafPtr port, GDHandle device);
void MoviesTask(Movie movie, long maxMilliseconds);

// The samples from the one at the media time onwards, no more than maxNumberOfSamples
// (0: no limit) and no more bytes than maxSizeToGrow (0: no limit), within one stored
// chunk; the data replaces the handle's contents. A sample of compressed sound is one
// packet, of uncompressed sound one frame.
OSErr GetMediaSample(Media media, Handle dataOut, long maxSizeToGrow, long* size, TimeValue time,
                     TimeValue* sampleTime, TimeValue* durationPerSample, SampleDescriptionHandle description,
                     long* sampleDescriptionIndex, long maxNumberOfSamples, long* numberOfSamples,
                     short* sampleFlags);
