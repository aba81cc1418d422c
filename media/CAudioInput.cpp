/*
 * Keeps a duration and a nested audio format on top of the media info; cleaning, saving and
 * loading handle the base first and the nested format last.
 */
#include "CAudioInput.h"

#include "URecordUtils.h"

// The caller supplies the change code, while validation and side effect stay the same for every
// code.
bool CAudioInput::ChangeDuration(double seconds, long changeCode)
{
  return URecordUtils::Change(this, mDuration, ValidateDuration(seconds), changeCode,
                              &CAudioInput::SideEffectDurationChanged);
}

void CAudioInput::Clean()
{
  CMediaInfo::Clean();
  mAudioInfo.Clean();
}

void CAudioInput::SaveSelf(CPersistStorage& storage)
{
  CMediaInfo::SaveSelf(storage);
  storage.Save(mDuration);
  mAudioInfo.Save(storage);
}

void CAudioInput::LoadSelf(CPersistStorage& storage)
{
  CMediaInfo::LoadSelf(storage);
  storage.Load(mDuration);
  mAudioInfo.Load(storage);
}
