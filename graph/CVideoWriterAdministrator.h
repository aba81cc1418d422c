// An administrator that writes video with sound to an AVI or a Windows Media file: the
// compression, the frame size and rate, the aspect ratios and scaling, and the profile.
#pragma once

#include "CAudioWriterAdministrator.h"
#include "TVideoScaling.h"

class CVideoWriterFilters;

class CVideoWriterAdministrator : public CAudioWriterAdministrator {
public:
  CVideoWriterAdministrator() { SetSplitterType(kSplitterAvi); }
  ~CVideoWriterAdministrator() override;

  // Makes the folders of the output path, then the AVI or Windows Media group; any other
  // container fails.
  bool CreateOutputFilters() override;
  // Hands the settings to the output group, when there is one.
  virtual void ConfigOutputFilters();

  void SetVideoType(EVideoType type) { mVideoType = type; }
  void SetUseInputSize(bool use) { mUseInputSize = use; }
  // Frames have an even width: an odd one is raised by one.
  void SetWidth(unsigned short width) { mWidth = (unsigned short)(width + (width & 1)); }
  void SetHeight(unsigned short height) { mHeight = height; }
  void SetUseInputFrameRate(bool use) { mUseInputFrameRate = use; }
  void SetFrameRate(double framesPerSecond) { mFrameRate = framesPerSecond; }
  void SetInputAspectRatio(double ratio) { mInputAspectRatio = ratio; }
  void SetOutputAspectRatio(double ratio) { mOutputAspectRatio = ratio; }
  void SetScaling(TVideoScaling scaling) { mScaling = scaling; }
  // Empty chooses the profile by bit rate.
  void SetProfile(const char* name) { mProfile = name; }

  EVideoType GetVideoType() const { return mVideoType; }
  unsigned short GetWidth() const { return mWidth; }
  unsigned short GetHeight() const { return mHeight; }

protected:
  // The group this class made, or NULL.
  CVideoWriterFilters* GetVideoWriterFilters() const;

private:
  EVideoType mVideoType = kVideoIndeo5;
  bool mUseInputSize = false;
  unsigned short mWidth = 0;
  unsigned short mHeight = 0;
  bool mUseInputFrameRate = false;
  double mFrameRate = 0;
  double mInputAspectRatio = 4.0 / 3.0;
  double mOutputAspectRatio = 4.0 / 3.0;
  TVideoScaling mScaling = kScaleToFit;
  CString mProfile;
};
