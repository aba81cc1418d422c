// The movie, track and media calls over the movie records.
#include "GWorldRecord.h"
#include "MovieRecord.h"
#include "MovieState.h"
#include "SoundFormat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <new>

namespace {

// Guards both the table of open files and the last number given out.
std::mutex sFilesLock;
std::map<short, std::string> sOpenFiles;
short sLastFile = 0;

// Checked ahead of the arguments by the calls that need a session, so a call made outside one
// fails the same way whatever it was passed.
bool Entered()
{
  if (MoviesEntered())
    return true;
  SetMoviesError(movieToolboxUninitialized);
  return false;
}

// The session is tested first: a null object outside a session gives movieToolboxUninitialized,
// not the caller's failure code. On success the last result is left as it was, so the caller still
// has to set it.
bool Valid(const void* object, OSErr failure)
{
  if (!Entered())
    return false;
  if (!object) {
    SetMoviesError(failure);
    return false;
  }
  return true;
}

// The sample whose movie-time span holds the time; -1 when none does.
int SampleAtMovieTime(const MovieRecord& movie, const MediaRecord& media, TimeValue time)
{
  // Finds the first sample that starts after the time; the one before it is the sole candidate.
  // This needs the samples in rising order of time. With starts at 0, 20 and 40, time 25 stops at
  // 40 and leaves index 1 to be tested against its end.
  auto after = std::upper_bound(media.samples.begin(), media.samples.end(), time,
                                [&](TimeValue t, const SampleEntry& s) { return t < movie.ToMovieTime(media, s.time); });
  if (after == media.samples.begin())
    return -1;
  const SampleEntry& sample = *(after - 1);
  return time < movie.ToMovieTime(media, sample.time + sample.duration) ? int(after - media.samples.begin()) - 1 : -1;
}

// One match between the listed characteristics and the media's type is enough; a count of 0
// matches nothing.
bool HasCharacteristic(const MediaRecord& media, short count, const OSType* characteristics)
{
  for (short i = 0; i < count; ++i)
    if ((characteristics[i] == VisualMediaCharacteristic && media.type == VideoMediaType) ||
        (characteristics[i] == AudioMediaCharacteristic && media.type == SoundMediaType))
      return true;
  return false;
}

// A property of a valid object, or 0 with the failure.
template <class Object, class Get> auto Property(Object* object, OSErr failure, Get get) -> decltype(get(object))
{
  if (!Valid(object, failure))
    return 0;
  SetMoviesError(noErr);
  return get(object);
}

bool CopyToHandle(Handle handle, const void* data, long size)
{
  // Resizing may move the block, so the master pointer is read again after it. A null handle is
  // caught here too, through MemError.
  SetHandleSize(handle, size);
  if (MemError() != noErr)
    return false;
  // An empty source may have a null data pointer, which memcpy must not be given.
  if (size > 0)
    std::memcpy(*handle, data, size_t(size));
  return true;
}

} // namespace

OSErr OpenMovieFile(const FSSpec* file, short* refNum, SInt8 permission)
{
  if (!Entered())
    return movieToolboxUninitialized;
  if (!file || !refNum || permission != fsRdPerm)
    return SetMoviesError(paramErr);
  *refNum = 0;
  // Opened just to learn whether the file can be read. What is kept is the path, and loading the
  // movie opens the file anew.
  if (FILE* opened = std::fopen(file->path, "rb"))
    std::fclose(opened);
  else
    return SetMoviesError(fnfErr);
  // Held from the choice of the number to its entry in the table, so two threads cannot be given
  // the same one.
  std::lock_guard<std::mutex> lock(sFilesLock);
  // Reference numbers are positive and not in use.
  do
    sLastFile = short(sLastFile == INT16_MAX ? 1 : sLastFile + 1);
  while (sOpenFiles.count(sLastFile));
  sOpenFiles[sLastFile] = file->path;
  *refNum = sLastFile;
  return SetMoviesError(noErr);
}

OSErr CloseMovieFile(short refNum)
{
  std::lock_guard<std::mutex> lock(sFilesLock);
  // A number that is not in the table, such as one closed before, erases nothing and gives
  // paramErr.
  return SetMoviesError(sOpenFiles.erase(refNum) ? noErr : paramErr);
}

OSErr NewMovieFromFile(Movie* movie, short refNum, short* resId, StringPtr, short, Boolean* dataRefWasChanged)
{
  if (!Entered())
    return movieToolboxUninitialized;
  if (!movie)
    return SetMoviesError(paramErr);
  *movie = nullptr;
  if (dataRefWasChanged)
    *dataRefWasChanged = false;
  std::string path;
  {
    // The path is copied out so that the slow loading runs without the lock. The movie keeps its
    // own copy, so the file's number may be closed while the movie lives.
    std::lock_guard<std::mutex> lock(sFilesLock);
    auto found = sOpenFiles.find(refNum);
    if (found == sOpenFiles.end())
      return SetMoviesError(paramErr);
    path = found->second;
  }
  auto* record = new (std::nothrow) MovieRecord;
  if (!record)
    return SetMoviesError(memFullErr);
  if (!record->Load(path)) {
    delete record;
    return SetMoviesError(noMovieFound);
  }
  if (resId)
    *resId = 0;
  *movie = record;
  return SetMoviesError(noErr);
}

void DisposeMovie(Movie movie)
{
  // Tracks and media live inside the movie's record, so the pointers handed out for them end here.
  // Deleting null does nothing and counts as success.
  delete movie;
  SetMoviesError(noErr);
}

long GetMovieTrackCount(Movie movie)
{
  return Property(movie, invalidMovie, [](Movie m) { return long(m->tracks.size()); });
}

Track GetMovieIndTrack(Movie movie, long index)
{
  if (!Valid(movie, invalidMovie))
    return nullptr;
  // Tracks are numbered from 1, so index 1 is element 0.
  if (index < 1 || index > long(movie->tracks.size())) {
    SetMoviesError(badTrackIndex);
    return nullptr;
  }
  SetMoviesError(noErr);
  return movie->tracks[size_t(index - 1)].get();
}

Media GetTrackMedia(Track track)
{
  if (!Valid(track, invalidTrack))
    return nullptr;
  SetMoviesError(noErr);
  return &track->media;
}

void GetMediaHandlerDescription(Media media, OSType* mediaType, Str255 creatorName, OSType* creatorManufacturer)
{
  if (!Valid(media, invalidMedia))
    return;
  if (mediaType)
    *mediaType = media->type;
  // A Pascal string starts with its length, so this is an empty name.
  if (creatorName)
    creatorName[0] = 0;
  if (creatorManufacturer)
    *creatorManufacturer = 0;
  SetMoviesError(noErr);
}

void GetMovieBox(Movie movie, Rect* box)
{
  if (!Valid(movie, invalidMovie) || !box)
    return;
  *box = movie->box;
  SetMoviesError(noErr);
}

TimeScale GetMovieTimeScale(Movie movie)
{
  return Property(movie, invalidMovie, [](Movie m) { return m->scale; });
}

TimeValue GetMovieDuration(Movie movie)
{
  return Property(movie, invalidMovie, [](Movie m) { return m->duration; });
}

long GetMediaSampleCount(Media media)
{
  // For uncompressed sound this counts frames, not entries of the sample table.
  return Property(media, invalidMedia, [](Media m) { return m->SampleCount(); });
}

TimeScale GetMediaTimeScale(Media media)
{
  return Property(media, invalidMedia, [](Media m) { return m->scale; });
}

TimeValue GetMediaDuration(Media media)
{
  return Property(media, invalidMedia,
                  [](Media m) { return TimeValue(std::clamp<int64_t>(m->End(), 0, INT32_MAX)); });
}

long GetMediaSampleDescriptionCount(Media media)
{
  return Property(media, invalidMedia, [](Media) { return 1L; });
}

void GetMediaSampleDescription(Media media, long index, SampleDescriptionHandle description)
{
  if (!Valid(media, invalidMedia))
    return;
  if (index != 1 || !description) {
    SetMoviesError(paramErr);
    return;
  }
  std::vector<uint8_t> bytes = MakeSampleDescription(*media->codec, media->type);
  SetMoviesError(CopyToHandle(reinterpret_cast<Handle>(description), bytes.data(), long(bytes.size())) ? noErr
                                                                                                       : memFullErr);
}

void GetMovieNextInterestingTime(Movie movie, short flags, short numMediaTypes, const OSType* whichMediaTypes,
                                 TimeValue time, Fixed, TimeValue* interestingTime, TimeValue* interestingDuration)
{
  // Set ahead of the checks, so a failed call also leaves -1 and 0 behind.
  if (interestingTime)
    *interestingTime = -1;
  if (interestingDuration)
    *interestingDuration = 0;
  if (!Valid(movie, invalidMovie))
    return;
  if (!(flags & (nextTimeMediaSample | nextTimeStep)) || numMediaTypes < 0 || (numMediaTypes && !whichMediaTypes)) {
    SetMoviesError(paramErr);
    return;
  }
  // With samples at 20 and 40 and a time of 20, the edge flag gives 20; without it the answer is
  // 40.
  bool edgeOK = flags & nextTimeEdgeOK;
  TimeValue best = -1, bestDuration = 0;
  for (const auto& track : movie->tracks) {
    const MediaRecord& media = track->media;
    // With no types listed, the tracks of all types are searched.
    if (numMediaTypes && !HasCharacteristic(media, numMediaTypes, whichMediaTypes))
      continue;
    auto next = std::find_if(media.samples.begin(), media.samples.end(), [&](const SampleEntry& s) {
      TimeValue start = movie->ToMovieTime(media, s.time);
      return edgeOK ? start >= time : start > time;
    });
    if (next == media.samples.end())
      continue;
    TimeValue start = movie->ToMovieTime(media, next->time);
    // The earliest start over the tracks wins; on a tie the earlier track keeps its duration.
    if (best < 0 || start < best) {
      best = start;
      // The difference of two rounded times, so that neighbouring samples meet without a gap. At
      // media scale 30 and movie scale 100, times 0, 1, 2 and 3 become 0, 4, 7 and 10, with
      // durations 4, 3 and 3.
      bestDuration = movie->ToMovieTime(media, next->time + next->duration) - start;
    }
  }
  if (interestingTime)
    *interestingTime = best;
  if (interestingDuration)
    *interestingDuration = bestDuration;
  SetMoviesError(noErr);
}

void SetMovieTimeValue(Movie movie, TimeValue time)
{
  if (!Valid(movie, invalidMovie))
    return;
  if (time < 0) {
    SetMoviesError(invalidTime);
    return;
  }
  // Keeps the time from changing while MoviesTask draws on another thread.
  std::lock_guard<std::mutex> lock(movie->drawing);
  movie->time = time;
  SetMoviesError(noErr);
}

void SetMovieGWorld(Movie movie, CGrafPtr port, GDHandle)
{
  if (!Valid(movie, invalidMovie))
    return;
  std::lock_guard<std::mutex> lock(movie->drawing);
  // The pointer itself is kept, so the picture has to outlive its use here. Null turns drawing
  // off.
  movie->world = port;
  SetMoviesError(noErr);
}

void MoviesTask(Movie movie, long)
{
  if (!Valid(movie, invalidMovie))
    return;
  std::lock_guard<std::mutex> lock(movie->drawing);
  TrackRecord* visual = movie->VisualTrack();
  // Having nothing to draw is a success, and so is a time that no sample covers, below.
  if (!movie->world || !visual) {
    SetMoviesError(noErr);
    return;
  }
  int sample = SampleAtMovieTime(*movie, visual->media, movie->time);
  if (sample < 0) {
    SetMoviesError(noErr);
    return;
  }
  // Made at the first draw and kept, so later draws go on with the same drawer.
  if (!movie->drawer)
    movie->drawer = std::make_unique<FrameDrawer>(movie->path, visual->media);
  SetMoviesError(movie->drawer->Draw(sample, movie->world) ? noErr : codecErr);
}

// Gives either one whole stored packet or, for uncompressed sound, a run of frames cut from one
// packet. The time is in the media's scale, not the movie's.
OSErr GetMediaSample(Media media, Handle dataOut, long maxSizeToGrow, long* size, TimeValue time,
                     TimeValue* sampleTime, TimeValue* durationPerSample, SampleDescriptionHandle description,
                     long* sampleDescriptionIndex, long maxNumberOfSamples, long* numberOfSamples,
                     short* sampleFlags)
{
  if (!Valid(media, invalidMedia))
    return GetMoviesError();
  if (!dataOut || maxSizeToGrow < 0 || maxNumberOfSamples < 0)
    return SetMoviesError(paramErr);
  int index = media->FindSample(time);
  if (index < 0)
    return SetMoviesError(invalidTime);
  // Opened at the first read and kept in the media, so that reads in order need no seeking.
  if (!media->cursor)
    media->cursor = std::make_unique<PacketCursor>(media->track->movie->path, media->stream);
  const SampleEntry& entry = media->samples[size_t(index)];
  // Packets are found by decoding time, which can differ from the time a sample is shown at. The
  // packet belongs to the cursor and is copied before the next read.
  const AVPacket* packet = media->cursor->Read(index, entry.decodeTime);
  if (!packet)
    return SetMoviesError(couldNotResolveDataRef);
  const uint8_t* data = packet->data;
  long bytes = packet->size, count = 1, perSample = long(entry.duration);
  int64_t start = entry.time;
  if (media->frameBytes > 0) {
    // Uncompressed sound: from the frame at the time, as many frames as are allowed.
    long frameBytes = media->frameBytes, skip = long(time - entry.time);
    // Limited by both the packet's bytes and the table's duration. For an entry at 1000 lasting
    // 1024 frames, time 1100 skips 100 and leaves 924; with 4-byte frames, a size limit of 400
    // cuts that to 100.
    count = std::min<long>(bytes / frameBytes - skip, long(entry.duration) - skip);
    if (maxNumberOfSamples > 0)
      count = std::min(count, maxNumberOfSamples);
    if (maxSizeToGrow > 0)
      count = std::min(count, maxSizeToGrow / frameBytes);
    // A size limit below one frame is the caller's error; otherwise the packet has no frame at
    // that time.
    if (count <= 0)
      return SetMoviesError(maxSizeToGrow > 0 && maxSizeToGrow < frameBytes ? paramErr : invalidTime);
    data += skip * frameBytes;
    bytes = count * frameBytes;
    // Each frame is a sample of its own, so the first one returned starts exactly at the time
    // asked for.
    start = time;
    perSample = 1;
  } else if (maxSizeToGrow > 0 && bytes > maxSizeToGrow) {
    // A stored packet cannot be split, so one over the limit fails instead of being cut short.
    return SetMoviesError(paramErr);
  }
  if (!CopyToHandle(dataOut, data, bytes))
    return SetMoviesError(memFullErr);
  // The results are filled in after the copy, so the failures above leave them untouched.
  if (size)
    *size = bytes;
  if (sampleTime)
    *sampleTime = TimeValue(start);
  if (durationPerSample)
    *durationPerSample = TimeValue(perSample);
  if (numberOfSamples)
    *numberOfSamples = count;
  if (sampleFlags)
    *sampleFlags = entry.key ? short(0) : short(mediaSampleNotSync);
  if (sampleDescriptionIndex)
    *sampleDescriptionIndex = 1;
  if (description)
    GetMediaSampleDescription(media, 1, description);
  return SetMoviesError(noErr);
}
