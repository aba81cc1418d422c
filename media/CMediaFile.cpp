/*
 * Changes, saves and loads the description of one source file. The setters share one path: the
 * value goes through a virtual Validate hook, and URecordUtils::Change receives the result with
 * the member, the change code and the side-effect hook. SaveSelf and LoadSelf bypass that path and
 * move the members to and from the storage in one fixed order.
 */
#include "CMediaFile.h"

#include "UFileUtils.h"
#include "UPersistUtils.h"
#include "URecordUtils.h"

bool CMediaFile::SetFilePath(const char* path)
{
  return URecordUtils::Change(this, mFilePath, ValidateFilePath(path), kFilePathChanged,
                              &CMediaFile::SideEffectFilePathChanged);
}

// Works the name out from the stored path at each call, so it cannot get out of step with
// SetFilePath.
CString CMediaFile::GetFileNameOnly() const
{
  return UFileUtils::GetFileNameOnly(mFilePath);
}

bool CMediaFile::SetSplitterType(ESplitterType type)
{
  return URecordUtils::Change(this, mSplitterType, ValidateSplitterType(type), kSplitterTypeChanged,
                              &CMediaFile::SideEffectSplitterTypeChanged);
}

bool CMediaFile::SetVideoType(EVideoType type)
{
  return URecordUtils::Change(this, mVideoType, ValidateVideoType(type), kVideoTypeChanged,
                              &CMediaFile::SideEffectVideoTypeChanged);
}

bool CMediaFile::SetAudioType(EAudioType type)
{
  return URecordUtils::Change(this, mAudioType, ValidateAudioType(type), kAudioTypeChanged,
                              &CMediaFile::SideEffectAudioTypeChanged);
}

bool CMediaFile::SetDuration(double seconds)
{
  return URecordUtils::Change(this, mDuration, ValidateDuration(seconds), kDurationChanged,
                              &CMediaFile::SideEffectDurationChanged);
}

bool CMediaFile::SetSampleRate(unsigned long rate)
{
  return URecordUtils::Change(this, mSampleRate, ValidateSampleRate(rate), kSampleRateChanged,
                              &CMediaFile::SideEffectSampleRateChanged);
}

bool CMediaFile::SetChannelCount(unsigned short count)
{
  return URecordUtils::Change(this, mChannelCount, ValidateChannelCount(count), kChannelCountChanged,
                              &CMediaFile::SideEffectChannelCountChanged);
}

bool CMediaFile::SetBitsPerSample(unsigned short bits)
{
  return URecordUtils::Change(this, mBitsPerSample, ValidateBitsPerSample(bits), kBitsPerSampleChanged,
                              &CMediaFile::SideEffectBitsPerSampleChanged);
}

// No field carries a tag here, so position alone tells the fields apart; LoadSelf must mirror
// every change to this sequence.
void CMediaFile::SaveSelf(CPersistStorage& storage)
{
  CPersistObject::SaveSelf(storage);
  storage.Save(static_cast<const char*>(mFilePath));
  URecordUtils::SaveKind(storage, mSplitterType);
  URecordUtils::SaveKind(storage, mVideoType);
  URecordUtils::SaveKind(storage, mAudioType);
  storage.Save(mDuration);
  storage.Save(mSampleRate);
  // The channel count and the sample size are both unsigned short. Swapping them in only one of
  // the two methods would still compile, but would exchange their values on loading.
  storage.Save(mChannelCount);
  storage.Save(mBitsPerSample);
}

// Overwrites the members without calling the Validate or SideEffect hooks, so a subclass that
// relies on them must handle loaded values itself.
void CMediaFile::LoadSelf(CPersistStorage& storage)
{
  CPersistObject::LoadSelf(storage);
  UPersistUtils::Load(storage, mFilePath);
  URecordUtils::LoadKind(storage, mSplitterType);
  URecordUtils::LoadKind(storage, mVideoType);
  URecordUtils::LoadKind(storage, mAudioType);
  storage.Load(mDuration);
  storage.Load(mSampleRate);
  storage.Load(mChannelCount);
  storage.Load(mBitsPerSample);
}
