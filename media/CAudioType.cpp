/*
 * Starts a media record as a WAV container, and passes clearing, saving and loading to the base,
 * then the audio codec, then the Windows Media codec.
 */
#include "CAudioType.h"

CAudioType::CAudioType()
{
  // Assigned in the body because an initializer list cannot name an inherited field.
  mSplitterType = kSplitterWav;
}

void CAudioType::Clean()
{
  CMediaInfo::Clean();
  mAudioCodec.Clean();
  mWmCodec.Clean();
}

void CAudioType::SaveSelf(CPersistStorage& storage)
{
  CMediaInfo::SaveSelf(storage);
  mAudioCodec.Save(storage);
  mWmCodec.Save(storage);
}

void CAudioType::LoadSelf(CPersistStorage& storage)
{
  CMediaInfo::LoadSelf(storage);
  mAudioCodec.Load(storage);
  mWmCodec.Load(storage);
}
