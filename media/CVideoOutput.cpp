/*
 * Supplies the starting values of an output picture, brings frame sides to sizes that encoders
 * take, and changes and streams the fitting options. The width and height validators in the class
 * both lead to ValidateFrameSize, while loading bypasses it.
 */
#include "CVideoOutput.h"

#include "URecordUtils.h"

#include <algorithm>
#include <cstdint>

CVideoOutput::CVideoOutput()
{
  // These members are inherited and cannot stand in this constructor's initializer list. Assigning
  // them directly also avoids the setters and their side effects.
  mWidth = 320;
  mHeight = 240;
  mAspectRatio = kRatio4x3;
  mFrameRate = 29.97;
  mOriginalAspectRatio = kRatio4x3;
}

unsigned short CVideoOutput::ValidateFrameSize(unsigned short size)
{
  const uint32_t smallest = 32;
  const uint32_t largest = 65532;
  // Adding 3 before the whole-number division rounds up: 321 gives 324, and 10 is first raised to
  // 32. The sum is done in 32 bits because 65535 rounds to 65536, which would become 0 in 16 bits;
  // the limit below brings it to 65532.
  uint32_t rounded = (std::max<uint32_t>(size, smallest) + 3) / 4 * 4;
  return static_cast<unsigned short>(std::min(rounded, largest));
}

bool CVideoOutput::SetKeepSize(bool keep)
{
  return URecordUtils::Change(this, mKeepSize, ValidateKeepSize(keep), kKeepSizeChanged,
                              &CVideoOutput::SideEffectKeepSizeChanged);
}

bool CVideoOutput::SetKeepFrameRate(bool keep)
{
  return URecordUtils::Change(this, mKeepFrameRate, ValidateKeepFrameRate(keep), kKeepFrameRateChanged,
                              &CVideoOutput::SideEffectKeepFrameRateChanged);
}

bool CVideoOutput::SetRegulateTimecode(bool regulate)
{
  return URecordUtils::Change(this, mRegulateTimecode, ValidateRegulateTimecode(regulate),
                              kRegulateTimecodeChanged, &CVideoOutput::SideEffectRegulateTimecodeChanged);
}

bool CVideoOutput::SetScaling(TVideoScaling scaling)
{
  return URecordUtils::Change(this, mScaling, ValidateScaling(scaling), kScalingChanged,
                              &CVideoOutput::SideEffectScalingChanged);
}

void CVideoOutput::SaveSelf(CPersistStorage& storage)
{
  CVideoInfo::SaveSelf(storage);
  storage.Save(mKeepSize);
  storage.Save(mKeepFrameRate);
  storage.Save(mRegulateTimecode);
  URecordUtils::SaveKind(storage, mScaling);
}

// Sizes are stored as loaded, 0 included; the consumers guard.
void CVideoOutput::LoadSelf(CPersistStorage& storage)
{
  CVideoInfo::LoadSelf(storage);
  storage.Load(mKeepSize);
  storage.Load(mKeepFrameRate);
  storage.Load(mRegulateTimecode);
  URecordUtils::LoadKind(storage, mScaling);
}
