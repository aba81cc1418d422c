// The reader of a video track: the movie draws each frame into an offscreen picture of the
// track's pixel format, which is copied row by row into the sample's layout.
#pragma once

#include "CQuickTimeTrack.h"
#include "EColorFormat.h"

class CQuickTimeVideoTrack : public CQuickTimeTrack {
public:
  CQuickTimeVideoTrack(Movie movie, Track track);
  ~CQuickTimeVideoTrack() override;

  bool IsOpen() override { return mOpen; }
  bool Open() override;
  OSType GetType() override { return VideoMediaType; }
  bool Read(BYTE* buffer, long& size, double& start, double& stop, bool& continuous) override;

  // The colour and layout of the samples: bytes per row, and whether rows run upwards.
  void SetPixelFormat(EColorFormat format, long rowBytes, bool bottomUp);
  EColorFormat GetPixelFormat() const { return mPixelFormat; }
  unsigned short GetWidth() const { return mWidth; }
  unsigned short GetHeight() const { return mHeight; }
  // 0 when the track gives no rate.
  double GetFrameRate() const { return mFrameRate; }

  static OSType GetQuickTimePixelFormat(EColorFormat format);

protected:
  void Release() override;

private:
  bool MakeGWorld();
  bool CopyFrame(BYTE* buffer, long size);

  bool mOpen = false;
  EColorFormat mPixelFormat = colorArgb32;
  GWorldPtr mGWorld = nullptr;
  PixMapHandle mPixMap = nullptr;
  unsigned short mWidth = 0;
  unsigned short mHeight = 0;
  double mFrameRate = 0;
  Ptr mBaseAddress = nullptr;
  long mRowBytes = 0;
  long mSampleRowBytes = 0;
  bool mBottomUp = false;
};
