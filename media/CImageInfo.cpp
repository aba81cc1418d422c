/*
 * Holds a picture's size and fills in its aspect ratio from it. By default the width and height
 * hooks call DeriveAspectRatio, which sends a computed ratio through SetAspectRatio, where
 * validation snaps it.
 */
#include "CImageInfo.h"

#include "URecordUtils.h"

#include <cmath>

bool CImageInfo::SetWidth(unsigned short width)
{
  return URecordUtils::Change(this, mWidth, ValidateWidth(width), kWidthChanged, &CImageInfo::SideEffectWidthChanged);
}

bool CImageInfo::SetHeight(unsigned short height)
{
  return URecordUtils::Change(this, mHeight, ValidateHeight(height), kHeightChanged,
                                &CImageInfo::SideEffectHeightChanged);
}

bool CImageInfo::SetAspectRatio(double ratio)
{
  return URecordUtils::Change(this, mAspectRatio, ValidateAspectRatio(ratio), kAspectRatioChanged,
                                &CImageInfo::SideEffectAspectRatioChanged);
}

double CImageInfo::SnapAspectRatio(double ratio)
{
  const double tolerance = 0.0001;
  // A ratio of 1.3333 is about 0.00003 from 4/3 and becomes exact; 1.34 is about 0.007 away and
  // stays.
  if (std::fabs(ratio - kRatio4x3) < tolerance)
    return kRatio4x3;
  if (std::fabs(ratio - kRatio16x9) < tolerance)
    return kRatio16x9;
  return ratio;
}

void CImageInfo::DeriveAspectRatio()
{
  // A ratio that is already set survives later size changes. The cast avoids integer division,
  // which would make 640 / 480 equal 1.
  if (mWidth != 0 && mHeight != 0 && mAspectRatio == 0.0)
    SetAspectRatio(static_cast<double>(mWidth) / mHeight);
}

void CImageInfo::SaveSelf(CPersistStorage& storage)
{
  CPersistObject::SaveSelf(storage);
  storage.Save(mWidth);
  storage.Save(mHeight);
  storage.Save(mAspectRatio);
}

void CImageInfo::LoadSelf(CPersistStorage& storage)
{
  CPersistObject::LoadSelf(storage);
  storage.Load(mWidth);
  storage.Load(mHeight);
  storage.Load(mAspectRatio);
  SetAspectRatio(mAspectRatio);
}
