// Finds motion between consecutive frames: one channel (green, or luma) of each frame is
// sampled into a private picture at half the width and height, and the box around every
// position whose sample changed by at least the sensitivity is the motion of the frame.
// Used as a scaler: set the input frame and data, then Scale once per frame.
#pragma once

#include "CVideoScaler.h"

#include <vector>

class CMotionDetector : public CVideoScaler {
public:
  CMotionDetector() = default;
  CMotionDetector(const CMotionDetector& other);
  CMotionDetector& operator=(const CMotionDetector& other);
  ~CMotionDetector() override = default;

  void SetSensitivity(unsigned char sensitivity) { mSensitivity = sensitivity; }
  unsigned char GetSensitivity() const { return mSensitivity; }
  // Forgets the stored picture and the motion: the next frame is a first frame again.
  void Reset();
  // Frames since the frame with the last motion, counting that frame as 1; 0 before any.
  unsigned int GetLastMotion() const { return mFramesSinceMotion; }
  // The box of the last frame's motion in full-resolution coordinates.
  void GetMotionRect(unsigned int& x, unsigned int& y, unsigned int& width, unsigned int& height) const;
  bool CompareForMotion(unsigned char a, unsigned char b) const;
  void DetectMotion(unsigned int x, unsigned int y, unsigned char newValue, unsigned char oldValue);

protected:
  void Initialize() override;
  virtual void InitializeOutput();
  void InitializeInputOffset() override;
  void InitializeTempData() override;
  void InitializeXMaps() override;
  void InitializeYMaps() override;
  void BlackRect(unsigned int, unsigned int, unsigned int, unsigned int) override {}
  void ColorScaleSelf() override;

private:
  const unsigned char* SampledRow(unsigned int y) const;

  CResizeMap mXMap, mYMap;
  long mInputStep = 0;
  long mInputLineSize = 0;
  long mChannelOffset = -1;  // -1: a format without a sampled channel
  bool mFirstFrame = true;
  bool mMotionFound = false;
  unsigned char mSensitivity = 60;
  unsigned int mFramesSinceMotion = 0;
  unsigned int mMinX = 0, mMaxX = 0, mMinY = 0, mMaxY = 0;
  std::vector<unsigned char> mPicture;
};
