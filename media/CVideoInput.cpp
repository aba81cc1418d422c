/*
 * Empties and streams the audio part, then the video format.
 */
#include "CVideoInput.h"

void CVideoInput::Clean()
{
  CAudioInput::Clean();
  mVideoInfo.Clean();
}

void CVideoInput::SaveSelf(CPersistStorage& storage)
{
  CAudioInput::SaveSelf(storage);
  storage.Save(mDuration);
  mVideoInfo.Save(storage);
}

void CVideoInput::LoadSelf(CPersistStorage& storage)
{
  CAudioInput::LoadSelf(storage);
  // Reads into the inherited field, so this second copy of the duration is the one that stays.
  storage.Load(mDuration);
  mVideoInfo.Load(storage);
}
