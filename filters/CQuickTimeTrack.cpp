/*
 * Keeps a track's position as whole ticks of a time scale that the derived readers set on opening.
 */
#include "CQuickTimeTrack.h"

#include <algorithm>

CQuickTimeTrack::CQuickTimeTrack(Movie movie, Track track) : mMovie(movie), mTrack(track) {}

bool CQuickTimeTrack::Open()
{
  Release();
  return mMovie && mTrack;
}

void CQuickTimeTrack::Close()
{
  Release();
  mCurrent = mPrevious = 0;
}

double CQuickTimeTrack::GetPosition()
{
  return Seconds(mCurrent);
}

bool CQuickTimeTrack::Read(BYTE*, long&, double&, double&, bool&)
{
  return false;
}

int32_t CQuickTimeTrack::ToTime(double seconds) const
{
  // Adding 0.5 rounds to the nearest tick: at 600 ticks a second, 1.001 seconds gives 601.1 and so
  // 601.
  double time = double(mTimeScale) * seconds + 0.5;
  // Negative and undefined times go to the start.
  if (!(time >= 0))
    return 0;
  return int32_t(std::min(time, double(INT32_MAX)));
}
