/*
 * Scaling a frame compares its samples with the stored picture, grows a box around the changes and
 * stores the new samples for the next comparison. Initialize sizes the picture, and the two maps
 * turn picture positions into byte offsets in the input frame. The first frame only fills the
 * picture, so motion can be reported from the second one on.
 */
#include "CMotionDetector.h"

#include <algorithm>
#include <cstdlib>

CMotionDetector::CMotionDetector(const CMotionDetector& other) : CVideoScaler(other)
{
  *this = other;
}

// The copy takes the settings and the motion found so far; it builds its own maps and
// picture, so that its first frame is a first frame.
CMotionDetector& CMotionDetector::operator=(const CMotionDetector& other)
{
  if (&other == this)
    return *this;
  CVideoScaler::operator=(other);
  mSensitivity = other.mSensitivity;
  mFramesSinceMotion = other.mFramesSinceMotion;
  mMinX = other.mMinX;
  mMaxX = other.mMaxX;
  mMinY = other.mMinY;
  mMaxY = other.mMaxY;
  mFirstFrame = true;
  mMotionFound = false;
  mPicture.clear();
  // The output pointer referred to the picture just cleared; InitializeOutput sets it again.
  SetOutputData(nullptr);
  return *this;
}

void CMotionDetector::Reset()
{
  mPicture.clear();
  SetOutputData(nullptr);
  ResetFlags();
  mFirstFrame = true;
  mMotionFound = false;
  mFramesSinceMotion = 0;
  mMinX = mMaxX = mMinY = mMaxY = 0;
}

void CMotionDetector::GetMotionRect(unsigned int& x, unsigned int& y, unsigned int& width,
                                    unsigned int& height) const
{
  x = 2 * mMinX;
  y = 2 * mMinY;
  // The box is inclusive and in half-size samples: columns 10 to 12 give x = 20 and width 2 * 2 +
  // 2 = 6, which covers pixels 20 to 25.
  width = 2 * (mMaxX - mMinX) + 2;
  height = 2 * (mMaxY - mMinY) + 2;
}

bool CMotionDetector::CompareForMotion(unsigned char a, unsigned char b) const
{
  // A change equal to the sensitivity counts, so a sensitivity of 0 reports even unchanged
  // samples.
  return std::abs(int(a) - int(b)) >= mSensitivity;
}

void CMotionDetector::DetectMotion(unsigned int x, unsigned int y, unsigned char newValue, unsigned char oldValue)
{
  if (mMotionFound) {
    // A position strictly inside the box cannot enlarge it, so the comparison is skipped.
    bool inside = x > mMinX && x < mMaxX && y > mMinY && y < mMaxY;
    if (inside || !CompareForMotion(newValue, oldValue))
      return;
    mMinX = std::min(mMinX, x);
    mMaxX = std::max(mMaxX, x);
    mMinY = std::min(mMinY, y);
    mMaxY = std::max(mMaxY, y);
    return;
  }
  if (!CompareForMotion(newValue, oldValue))
    return;
  mMinX = mMaxX = x;
  mMinY = mMaxY = y;
  mMotionFound = true;
}

void CMotionDetector::Initialize()
{
  // Reset has to come first, because it would empty the picture that InitializeOutput allocates.
  Reset();
  InitializeOutput();
  CVideoScaler::Initialize();
}

void CMotionDetector::InitializeOutput()
{
  unsigned int width = GetOriginalWidth() / 2, height = GetOriginalHeight() / 2;
  SetTargetWidth(width);
  SetTargetHeight(height);
  mPicture.assign(size_t(width) * height, 0);
  SetOutputData(mPicture.data());
}

void CMotionDetector::InitializeInputOffset()
{
  switch (GetInputColor()) {
  case colorRgb24:
  case colorRgba32:
  case colorArgb32:
  case colorRgb32:
  case colorUyvy:
    // The byte offset of the sampled channel from the start of a pixel: green in the RGB formats,
    // luma in UYVY.
    mChannelOffset = 1;
    break;
  case colorAbgr32:
    mChannelOffset = 2;
    break;
  case colorYuy2:
  case colorYvyu:
  case colorYv12:
    mChannelOffset = 0;
    break;
  default:
    mChannelOffset = -1;
    break;
  }
}

void CMotionDetector::InitializeTempData()
{
  if (IsRgbColor(GetInputColor())) {
    mInputStep = GetInputBytePerPixel();
    mInputLineSize = GetInputLineSize();
  } else {
    mInputStep = GetInputYBytePerPixel();
    mInputLineSize = GetInputYLineSize();
  }
}

void CMotionDetector::InitializeXMaps()
{
  // The input step is in bytes, so ColorScaleSelf can index a row with the mapped value directly.
  InitializeMap(mXMap, mInputStep, GetInputWidth(), GetOutputWidth());
}

void CMotionDetector::InitializeYMaps()
{
  InitializeMap(mYMap, mInputLineSize, GetInputHeight(), GetOutputHeight());
}

const unsigned char* CMotionDetector::SampledRow(unsigned int y) const
{
  const unsigned char* start = IsRgbColor(GetInputColor()) ? GetInputDataStart() : GetInputYDataStart();
  return start + mChannelOffset + mYMap.Map(y);
}

void CMotionDetector::ColorScaleSelf()
{
  if (mChannelOffset < 0)
    return;
  mMotionFound = false;
  unsigned int width = GetOutputWidth(), height = GetOutputHeight();
  if (mFirstFrame) {
    for (unsigned int y = 0; y < height; ++y) {
      const unsigned char* row = SampledRow(y);
      for (unsigned int x = 0; x < width; ++x)
        mPicture[size_t(y) * width + x] = row[mXMap.Map(x)];
    }
    mFirstFrame = false;
    mFramesSinceMotion = 0;
    return;
  }
  // A border of four samples is not compared and keeps its first-frame values. Adding 4 to y
  // instead of subtracting it from height avoids unsigned wrap-around in tiny pictures.
  for (unsigned int y = 4; y + 4 < height; ++y) {
    const unsigned char* row = SampledRow(y);
    unsigned char* stored = mPicture.data() + size_t(y) * width;
    for (unsigned int x = 4; x + 4 < width; ++x) {
      unsigned char value = row[mXMap.Map(x)];
      // The comparison needs the previous sample, so it comes before the overwrite.
      DetectMotion(x, y, value, stored[x]);
      stored[x] = value;
    }
  }
  // Motion sets the count to 1 and quiet frames make it 2, 3 and so on; before any motion it stays
  // 0.
  if (mMotionFound)
    mFramesSinceMotion = 1;
  else if (mFramesSinceMotion)
    ++mFramesSinceMotion;
}
