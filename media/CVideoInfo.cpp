/*
 * Changes and streams the video fields that come on top of CImageInfo. The setters validate first
 * and then leave the rest to URecordUtils::Change.
 */
#include "CVideoInfo.h"

#include "URecordUtils.h"

bool CVideoInfo::SetVideoType(EVideoType type)
{
  return URecordUtils::Change(this, mVideoType, ValidateVideoType(type), kVideoTypeChanged,
                                &CVideoInfo::SideEffectVideoTypeChanged);
}

bool CVideoInfo::SetFrameRate(double rate)
{
  return URecordUtils::Change(this, mFrameRate, ValidateFrameRate(rate), kFrameRateChanged,
                                &CVideoInfo::SideEffectFrameRateChanged);
}

bool CVideoInfo::SetOriginalAspectRatio(double ratio)
{
  // The side effect reads mOriginalAspectRatio, so the displayed ratio is set from the snapped
  // value in the field, not from the argument.
  return URecordUtils::Change(this, mOriginalAspectRatio, ValidateOriginalAspectRatio(ratio),
                                kOriginalAspectRatioChanged, &CVideoInfo::SideEffectOriginalAspectRatioChanged);
}

void CVideoInfo::SaveSelf(CPersistStorage& storage)
{
  CImageInfo::SaveSelf(storage);
  URecordUtils::SaveKind(storage, mVideoType);
  storage.Save(mFrameRate);
  storage.Save(mOriginalAspectRatio);
}

void CVideoInfo::LoadSelf(CPersistStorage& storage)
{
  CImageInfo::LoadSelf(storage);
  URecordUtils::LoadKind(storage, mVideoType);
  storage.Load(mFrameRate);
  // Loading does not run that side effect, so the displayed ratio stays as CImageInfo loaded it.
  storage.Load(mOriginalAspectRatio);
}
