/*
 * Draws the movie's frames into an offscreen picture and copies them into sample buffers. Read
 * finds the next frame, sets the movie to its time, lets MoviesTask draw it and then copies the
 * rows. The picture is made at the first read and again after a release, in the colour that
 * SetPixelFormat last chose. Times here count in the movie's time scale.
 */
#include "CQuickTimeVideoTrack.h"

#include <algorithm>
#include <cstring>

CQuickTimeVideoTrack::CQuickTimeVideoTrack(Movie movie, Track track) : CQuickTimeTrack(movie, track) {}

CQuickTimeVideoTrack::~CQuickTimeVideoTrack()
{
  Release();
}

OSType CQuickTimeVideoTrack::GetQuickTimePixelFormat(EColorFormat format)
{
  switch (format) {
  case colorRgb555:
    return k16LE555PixelFormat;
  case colorRgb565:
    return k16LE565PixelFormat;
  case colorRgb24:
    return k24BGRPixelFormat;
  case colorRgba32:
    return k32RGBAPixelFormat;
  case colorAbgr32:
    return k32ABGRPixelFormat;
  case colorUyvy:
    return kUYVY422PixelFormat;
  case colorYuy2:
    return kYUVSPixelFormat;
  case colorYvyu:
    return kYVYU422PixelFormat;
  // Windows keeps 32-bit RGB with the blue byte first, which is BGRA here; colorRgb32 and
  // colorArgb32 end up in this case.
  default:
    return k32BGRAPixelFormat;
  }
}

bool CQuickTimeVideoTrack::Open()
{
  mOpen = false;
  if (!CQuickTimeTrack::Open())
    return false;
  Rect box{};
  GetMovieBox(mMovie, &box);
  int width = box.right - box.left, height = box.bottom - box.top;
  if (GetMoviesError() != noErr || width <= 0 || height <= 0)
    return false;
  mWidth = (unsigned short)width;
  mHeight = (unsigned short)height;
  // 300 samples in 6000 units at 600 a second last 10 seconds and give 30 frames a second.
  long samples = GetMediaSampleCount(GetTrackMedia(mTrack));
  mTimeScale = GetMovieTimeScale(mMovie);
  mDuration = GetMovieDuration(mMovie);
  // No rate without samples, a duration and a time scale.
  mFrameRate = samples > 0 && mDuration > 0 && mTimeScale > 0 ? samples / (double(mDuration) / mTimeScale) : 0;
  mOpen = true;
  return true;
}

void CQuickTimeVideoTrack::SetPixelFormat(EColorFormat format, long rowBytes, bool bottomUp)
{
  // The offscreen picture's pixel format is fixed when it is made, so a new colour needs a new
  // picture; the row layout can change without that.
  if (format != mPixelFormat)
    Release();
  mPixelFormat = format;
  mSampleRowBytes = rowBytes;
  mBottomUp = bottomUp;
}

void CQuickTimeVideoTrack::Release()
{
  // The movie is detached first, so it does not go on drawing into a disposed picture.
  if (mMovie && mGWorld)
    SetMovieGWorld(mMovie, nullptr, nullptr);
  if (mPixMap)
    UnlockPixels(mPixMap);
  if (mGWorld)
    DisposeGWorld(mGWorld);
  mGWorld = nullptr;
  mPixMap = nullptr;
  mBaseAddress = nullptr;
  mRowBytes = 0;
  mFrameSize = 0;
}

bool CQuickTimeVideoTrack::MakeGWorld()
{
  if (mGWorld)
    return true;
  Rect box{0, 0, short(mHeight), short(mWidth)};
  if (QTNewGWorld(&mGWorld, GetQuickTimePixelFormat(mPixelFormat), &box, nullptr, nullptr, 0) != noErr || !mGWorld) {
    mGWorld = nullptr;
    return false;
  }
  mPixMap = GetGWorldPixMap(mGWorld);
  if (!mPixMap || !LockPixels(mPixMap)) {
    // The pixels were not locked, so Release must not unlock them.
    mPixMap = nullptr;
    Release();
    return false;
  }
  SetMovieGWorld(mMovie, mGWorld, nullptr);
  mBaseAddress = GetPixBaseAddr(mPixMap);
  mRowBytes = QTGetPixMapHandleRowBytes(mPixMap);
  if (GetMoviesError() != noErr || !mBaseAddress || mRowBytes <= 0) {
    Release();
    return false;
  }
  mFrameSize = int32_t(mRowBytes * mHeight);
  return true;
}

bool CQuickTimeVideoTrack::CopyFrame(BYTE* buffer, long size)
{
  // The picture's rows and the sample's may differ in length: each row is copied on its
  // own, as much of it as both hold.
  long sampleRowBytes = mSampleRowBytes > 0 ? mSampleRowBytes : mRowBytes;
  if (long(mHeight) * sampleRowBytes > size)
    return false;
  long rowBytes = std::min(mRowBytes, sampleRowBytes);
  for (long row = 0; row < mHeight; ++row) {
    // With 480 rows running bottom-up, row 0 goes to row 479.
    long target = mBottomUp ? mHeight - 1 - row : row;
    std::memcpy(buffer + target * sampleRowBytes, mBaseAddress + row * mRowBytes, size_t(rowBytes));
  }
  return true;
}

bool CQuickTimeVideoTrack::Read(BYTE* buffer, long& size, double& start, double& stop, bool& continuous)
{
  int32_t end = EffectiveStop();
  if (mCurrent >= end || !MakeGWorld())
    return false;
  OSType visual = VisualMediaCharacteristic;
  // When reading follows on, nextTimeEdgeOK lets the search return the frame that starts exactly
  // at mCurrent, where the last one ended.
  short flags = short(nextTimeMediaSample | (mCurrent == mPrevious ? nextTimeEdgeOK : 0));
  TimeValue time = -1, duration = 0;
  GetMovieNextInterestingTime(mMovie, flags, 1, &visual, mCurrent, fixed1, &time, &duration);
  if (GetMoviesError() != noErr || time < 0 || time >= end)
    return false;
  // Every frame moves the position on, so no frame is read twice.
  duration = std::max<TimeValue>(duration, 1);
  SetMovieTimeValue(mMovie, time);
  if (GetMoviesError() != noErr)
    return false;
  MoviesTask(mMovie, 0);
  if (GetMoviesError() != noErr || !CopyFrame(buffer, size))
    return false;
  start = Seconds(time);
  stop = Seconds(time + duration);
  // The frame's own time is compared, not the requested one, so a frame passed over shows as a
  // break.
  continuous = time == mPrevious;
  // Reached only once the frame is copied, so a failed read leaves the position alone.
  mCurrent = mPrevious = time + duration;
  size = long(mHeight) * (mSampleRowBytes > 0 ? mSampleRowBytes : mRowBytes);
  return true;
}
