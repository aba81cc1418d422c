// The movie reader: opens a movie file in its own session and keeps one track reader for
// each video and each sound track, in track order.
#pragma once

#include "CPointerList.h"
#include "CQuickTimeSession.h"
#include "CQuickTimeTrack.h"

#include <string>

class CQuickTimeMovie {
public:
  CQuickTimeMovie();
  virtual ~CQuickTimeMovie();
  CQuickTimeMovie(const CQuickTimeMovie&) = delete;
  CQuickTimeMovie& operator=(const CQuickTimeMovie&) = delete;

  // The whole path, however long.
  virtual void SetPath(const char* path);
  virtual const char* GetPath();
  // noErr when the movie opened; its track readers are then open too.
  virtual OSErr Open();
  virtual void Close();
  // The longest track's duration, the first track's position, the latest stop, in seconds.
  virtual double GetDuration();
  virtual double GetCurrentPosition();
  virtual double GetStopPosition();
  // Every track goes to the position.
  virtual void SetCurrentPosition(double seconds);
  virtual void SetStopPosition(double seconds);

  bool IsOpen() const { return mMovie != nullptr; }
  int GetTrackCount() const { return mTracks.GetItemCount(); }
  CQuickTimeTrack* GetTrack(int index) const { return static_cast<CQuickTimeTrack*>(mTracks.GetAt(index)); }

private:
  // A reader for a video or sound track; NULL for other media or without memory.
  CQuickTimeTrack* MakeTrack(Track track);

  std::string mPath;
  CQuickTimeSession mSession;
  short mFile = 0;
  Movie mMovie = nullptr;
  CPointerList mTracks;
};
