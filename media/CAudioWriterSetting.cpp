/*
 * Holds the output settings and makes the compressor follow the container. The setters share one
 * shape: a virtual validator first, then URecordUtils::Change with the field, its message code and
 * its side effect hook. The hook of the container calls SetAudioType, so the compressor change
 * takes the same path with its own code. Loading uses neither validators nor hooks, so a stored
 * compressor is kept even where it differs from the one the container would choose.
 */
#include "CAudioWriterSetting.h"

#include "CPersistFile.h"
#include "UContainerUtils.h"
#include "UPersistUtils.h"
#include "URecordUtils.h"

CString CAudioWriterSetting::GetFileExtension() const
{
  // The extension wma is the usual one for Windows Media files that hold only sound.
  return UContainerUtils::GetFileExtension(mSplitterType, "wma");
}

void CAudioWriterSetting::SideEffectSplitterTypeChanged()
{
  // Reads the field, not an argument, so the new container must already be stored. A change from
  // WAV to MP3, for example, takes the compressor from kAudioPcm to kAudioMp3.
  switch (mSplitterType) {
  case kSplitterMp3:
    SetAudioType(kAudioMp3);
    break;
  case kSplitterWindowsMedia:
    SetAudioType(kAudioWindowsMedia);
    break;
  case kSplitterWav:
    SetAudioType(kAudioPcm);
    break;
  default:
    break;
  }
}

void CAudioWriterSetting::ReExtendFilePath()
{
  // Goes through SetFilePath so that the new path is validated and its change handled like any
  // other. Nothing in this class calls this method; a derived class does so once mSplitterType has
  // its new value, as the extension comes from there.
  SetFilePath(CPersistFile::PathWithExtension(mFilePath, GetFileExtension()));
}

bool CAudioWriterSetting::SetSplitterType(ESplitterType type)
{
  return URecordUtils::Change(this, mSplitterType, ValidateSplitterType(type), kSplitterTypeChanged,
                              &CAudioWriterSetting::SideEffectSplitterTypeChanged);
}

bool CAudioWriterSetting::SetAudioType(EAudioType type)
{
  return URecordUtils::Change(this, mAudioType, ValidateAudioType(type), kAudioTypeChanged,
                              &CAudioWriterSetting::SideEffectAudioTypeChanged);
}

bool CAudioWriterSetting::SetFilePath(const char* path)
{
  return URecordUtils::Change(this, mFilePath, ValidateFilePath(path), kFilePathChanged,
                              &CAudioWriterSetting::SideEffectFilePathChanged);
}

bool CAudioWriterSetting::SetSampleRate(unsigned long rate)
{
  return URecordUtils::Change(this, mSampleRate, ValidateSampleRate(rate), kSampleRateChanged,
                              &CAudioWriterSetting::SideEffectSampleRateChanged);
}

bool CAudioWriterSetting::SetChannelCount(unsigned short count)
{
  return URecordUtils::Change(this, mChannelCount, ValidateChannelCount(count), kChannelCountChanged,
                              &CAudioWriterSetting::SideEffectChannelCountChanged);
}

bool CAudioWriterSetting::SetBitsPerSample(unsigned short bits)
{
  return URecordUtils::Change(this, mBitsPerSample, ValidateBitsPerSample(bits), kBitsPerSampleChanged,
                              &CAudioWriterSetting::SideEffectBitsPerSampleChanged);
}

bool CAudioWriterSetting::SetAudioBitrate(unsigned long bitrate)
{
  return URecordUtils::Change(this, mAudioBitrate, ValidateAudioBitrate(bitrate), kAudioBitrateChanged,
                              &CAudioWriterSetting::SideEffectAudioBitrateChanged);
}

// The bits per sample come before the channel count here, unlike in the audio info.
void CAudioWriterSetting::SaveSelf(CPersistStorage& storage)
{
  CPersistObject::SaveSelf(storage);
  URecordUtils::SaveKind(storage, mSplitterType);
  URecordUtils::SaveKind(storage, mAudioType);
  storage.Save(static_cast<const char*>(mFilePath));
  storage.Save(mSampleRate);
  storage.Save(mBitsPerSample);
  storage.Save(mChannelCount);
  storage.Save(mAudioBitrate);
}

// Must read in the order SaveSelf writes. Bits per sample and channel count have the same type, so
// swapping them in one method alone would still compile and exchange their values.
void CAudioWriterSetting::LoadSelf(CPersistStorage& storage)
{
  CPersistObject::LoadSelf(storage);
  URecordUtils::LoadKind(storage, mSplitterType);
  URecordUtils::LoadKind(storage, mAudioType);
  UPersistUtils::Load(storage, mFilePath);
  storage.Load(mSampleRate);
  storage.Load(mBitsPerSample);
  storage.Load(mChannelCount);
  storage.Load(mAudioBitrate);
}
