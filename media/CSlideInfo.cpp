/*
 * Changes, empties and streams one slide, each time letting CImageInfo do its part before the
 * slide's own members.
 */
#include "CSlideInfo.h"

#include "URecordUtils.h"

bool CSlideInfo::SetDuration(double seconds)
{
  return URecordUtils::Change(this, mDuration, ValidateDuration(seconds), kDurationChanged,
                              &CSlideInfo::SideEffectDurationChanged);
}

void CSlideInfo::Clean()
{
  CImageInfo::Clean();
  // mDuration is not reset here, so an emptied slide keeps its display time.
  mImageFile.Clean();
}

void CSlideInfo::SaveSelf(CPersistStorage& storage)
{
  CImageInfo::SaveSelf(storage);
  mImageFile.Save(storage);
  storage.Save(mDuration);
}

void CSlideInfo::LoadSelf(CPersistStorage& storage)
{
  CImageInfo::LoadSelf(storage);
  mImageFile.Load(storage);
  storage.Load(mDuration);
}
