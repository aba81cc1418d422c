/*
 * Routes every change of the audio format through one pattern: the virtual Validate method turns
 * the requested value into the one to store, and URecordUtils::Change gets it with the field, the
 * change code and the side effect.
 */
#include "CAudioInfo.h"

#include "URecordUtils.h"

bool CAudioInfo::SetAudioType(EAudioType type)
{
  return URecordUtils::Change(this, mAudioType, ValidateAudioType(type), kAudioTypeChanged,
                              &CAudioInfo::SideEffectAudioTypeChanged);
}

bool CAudioInfo::SetSampleRate(unsigned long rate)
{
  return URecordUtils::Change(this, mSampleRate, ValidateSampleRate(rate), kSampleRateChanged,
                              &CAudioInfo::SideEffectSampleRateChanged);
}

bool CAudioInfo::SetChannelCount(unsigned short count)
{
  return URecordUtils::Change(this, mChannelCount, ValidateChannelCount(count), kChannelCountChanged,
                              &CAudioInfo::SideEffectChannelCountChanged);
}

bool CAudioInfo::SetBitsPerSample(unsigned short bits)
{
  return URecordUtils::Change(this, mBitsPerSample, ValidateBitsPerSample(bits), kBitsPerSampleChanged,
                              &CAudioInfo::SideEffectBitsPerSampleChanged);
}

// The base part comes first, then type, rate, channels and bits. LoadSelf reads the same sequence,
// so a field moved in one alone would shift all later values.
void CAudioInfo::SaveSelf(CPersistStorage& storage)
{
  CPersistObject::SaveSelf(storage);
  URecordUtils::SaveKind(storage, mAudioType);
  storage.Save(mSampleRate);
  storage.Save(mChannelCount);
  storage.Save(mBitsPerSample);
}

void CAudioInfo::LoadSelf(CPersistStorage& storage)
{
  CPersistObject::LoadSelf(storage);
  URecordUtils::LoadKind(storage, mAudioType);
  storage.Load(mSampleRate);
  storage.Load(mChannelCount);
  storage.Load(mBitsPerSample);
}
