// A reader of one track of a movie: its positions in the track's time scale, and the
// samples it reads from the current position on.
#pragma once

#include "Movies.h"

#include "streams.h"

class CQuickTimeTrack {
public:
  CQuickTimeTrack(Movie movie, Track track);
  virtual ~CQuickTimeTrack() = default;
  CQuickTimeTrack(const CQuickTimeTrack&) = delete;
  CQuickTimeTrack& operator=(const CQuickTimeTrack&) = delete;

  virtual bool IsOpen() { return false; }
  // Lets go of what a previous opening made, keeping the positions; true when there is a
  // track to read.
  virtual bool Open();
  // Lets go of what opening made and goes back to the start.
  virtual void Close();
  virtual OSType GetType() { return 0; }
  virtual double GetPosition();
  // Fills the buffer of size bytes and gives the bytes used, the sample's movie times in
  // seconds and whether it follows the previous one; false at the end or on a failure.
  virtual bool Read(BYTE* buffer, long& size, double& start, double& stop, bool& continuous);

  double GetDuration() const { return Seconds(mDuration); }
  double GetStopPosition() const { return Seconds(EffectiveStop()); }
  void SetCurrentPosition(double seconds) { mCurrent = ToTime(seconds); }
  void SetStopPosition(double seconds) { mStop = ToTime(seconds); }
  // Skips ahead, as a late sample downstream asks.
  void MoveForward(double seconds) { mCurrent = ToTime(Seconds(mCurrent) + seconds); }

protected:
  // What opening made, for Open and Close to let go of.
  virtual void Release() {}
  // The stop position when one is set inside the track, else its end.
  int32_t EffectiveStop() const { return mStop != 0 && mStop < mDuration ? mStop : mDuration; }
  double Seconds(int32_t time) const { return mTimeScale > 0 ? double(time) / mTimeScale : 0; }
  int32_t ToTime(double seconds) const;

  Movie mMovie;
  Track mTrack;
  int32_t mFrameSize = 0;
  int32_t mDuration = 0;
  int32_t mStop = 0;
  int32_t mCurrent = 0;
  int32_t mPrevious = 0;
  int32_t mTimeScale = 0;
};
