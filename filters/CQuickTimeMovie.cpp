/*
 * Opens a movie file through QuickTime, makes a reader for each video and sound track, and passes
 * position calls on to those readers. Open needs an entered session and a path set before it; it
 * starts with Close, so it can be called again for another file. Positions travel as seconds,
 * because each reader counts in a time scale of its own.
 */
#include "CQuickTimeMovie.h"

#include "CQuickTimeSoundTrack.h"
#include "CQuickTimeVideoTrack.h"

#include <algorithm>
#include <memory>
#include <new>

CQuickTimeMovie::CQuickTimeMovie() = default;

CQuickTimeMovie::~CQuickTimeMovie()
{
  // The body runs before the members are destroyed, so the movie goes while mSession is still
  // entered.
  Close();
}

void CQuickTimeMovie::SetPath(const char* path)
{
  mPath = path ? path : "";
}

const char* CQuickTimeMovie::GetPath()
{
  return mPath.c_str();
}

OSErr CQuickTimeMovie::Open()
{
  if (!mSession.IsEntered())
    return movieToolboxUninitialized;
  Close();
  // An FSSpec is large enough for any path, so it lives on the heap.
  auto file = std::make_unique<FSSpec>();
  OSErr result = NativePathNameToFSSpec(mPath.c_str(), file.get(), 0);
  if (result == noErr)
    result = OpenMovieFile(file.get(), &mFile, fsRdPerm);
  if (result != noErr)
    return result;
  result = NewMovieFromFile(&mMovie, mFile, nullptr, nullptr, newMovieActive, nullptr);
  if (result != noErr || !mMovie) {
    Close();
    // A call that reports noErr without giving a movie still counts as a failure.
    return result != noErr ? result : noMovieFound;
  }
  long count = GetMovieTrackCount(mMovie);
  // QuickTime numbers tracks from 1.
  for (long i = 1; i <= count; ++i)
    if (CQuickTimeTrack* reader = MakeTrack(GetMovieIndTrack(mMovie, i))) {
      reader->Open();
      mTracks.Add(reader);
    }
  return noErr;
}

CQuickTimeTrack* CQuickTimeMovie::MakeTrack(Track track)
{
  if (!track)
    return nullptr;
  OSType type = 0;
  GetMediaHandlerDescription(GetTrackMedia(track), &type, nullptr, nullptr);
  if (type == VideoMediaType)
    return new (std::nothrow) CQuickTimeVideoTrack(mMovie, track);
  if (type == SoundMediaType)
    return new (std::nothrow) CQuickTimeSoundTrack(mMovie, track);
  return nullptr;
}

void CQuickTimeMovie::Close()
{
  // Readers go before the movie, because a video reader's Release still calls SetMovieGWorld on
  // it. The list holds bare pointers, so each reader is deleted here.
  for (int i = GetTrackCount() - 1; i >= 0; --i)
    delete GetTrack(i);
  mTracks.RemoveAll();
  if (mMovie)
    DisposeMovie(mMovie);
  mMovie = nullptr;
  if (mFile)
    CloseMovieFile(mFile);
  mFile = 0;
}

double CQuickTimeMovie::GetDuration()
{
  double duration = 0;
  for (int i = 0; i < GetTrackCount(); ++i)
    duration = std::max(duration, GetTrack(i)->GetDuration());
  return duration;
}

double CQuickTimeMovie::GetCurrentPosition()
{
  return GetTrackCount() > 0 ? GetTrack(0)->GetPosition() : 0;
}

double CQuickTimeMovie::GetStopPosition()
{
  double stop = 0;
  for (int i = 0; i < GetTrackCount(); ++i)
    stop = std::max(stop, GetTrack(i)->GetStopPosition());
  return stop;
}

void CQuickTimeMovie::SetCurrentPosition(double seconds)
{
  for (int i = 0; i < GetTrackCount(); ++i)
    GetTrack(i)->SetCurrentPosition(seconds);
}

void CQuickTimeMovie::SetStopPosition(double seconds)
{
  for (int i = 0; i < GetTrackCount(); ++i)
    GetTrack(i)->SetStopPosition(seconds);
}
