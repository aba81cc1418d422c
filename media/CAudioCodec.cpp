/*
 * Adds a second audio type, a bitrate and two flags to the inherited audio format, with setters
 * that validate before they change anything.
 */
#include "CAudioCodec.h"

#include "URecordUtils.h"

// Sets the inherited fields directly, so no validation, change code or side effect runs during
// construction.
CAudioCodec::CAudioCodec()
{
  mSampleRate = 44100;
  mChannelCount = 1;
  mBitsPerSample = 16;
}

// Changes mCodecAudioType and leaves the inherited mAudioType alone, under a change code of its
// own.
bool CAudioCodec::SetAudioType(EAudioType type)
{
  return URecordUtils::Change(this, mCodecAudioType, ValidateAudioType(type), kCodecAudioTypeChanged,
                              &CAudioCodec::SideEffectAudioTypeChanged);
}

bool CAudioCodec::SetBitrate(unsigned long bitrate)
{
  return URecordUtils::Change(this, mBitrate, ValidateBitrate(bitrate), kBitrateChanged,
                              &CAudioCodec::SideEffectBitrateChanged);
}

bool CAudioCodec::SetAsIs(bool asIs)
{
  return URecordUtils::Change(this, mAsIs, ValidateAsIs(asIs), kAsIsChanged, &CAudioCodec::SideEffectAsIsChanged);
}

bool CAudioCodec::SetKeepInfo(bool keep)
{
  return URecordUtils::Change(this, mKeepInfo, ValidateKeepInfo(keep), kKeepInfoChanged,
                              &CAudioCodec::SideEffectKeepInfoChanged);
}

// Both audio types are stored, the inherited one first within the base part; LoadSelf relies on
// this order.
void CAudioCodec::SaveSelf(CPersistStorage& storage)
{
  CAudioInfo::SaveSelf(storage);
  URecordUtils::SaveKind(storage, mCodecAudioType);
  storage.Save(mBitrate);
  storage.Save(mAsIs);
  storage.Save(mKeepInfo);
}

void CAudioCodec::LoadSelf(CPersistStorage& storage)
{
  CAudioInfo::LoadSelf(storage);
  URecordUtils::LoadKind(storage, mCodecAudioType);
  storage.Load(mBitrate);
  storage.Load(mAsIs);
  storage.Load(mKeepInfo);
}
