/*
 * Keeps the picture, compressor and container choices of a video writer in step with each other.
 * The property setters pass a value through its Validate method and hand the result to
 * URecordUtils::Change, which stores it, broadcasts the change code and then runs the side effect;
 * a value already stored stops there. Two side effects do work here: a new container re-extends
 * the file path, and choosing DV conforms the picture. Loading writes the fields directly, so
 * neither runs then.
 */
#include "CVideoWriterSetting.h"

#include "CVideoOutput.h"
#include "UDvFormat.h"
#include "UPersistUtils.h"
#include "URecordUtils.h"

CVideoWriterSetting::CVideoWriterSetting()
    : mWidth(UDvFormat::kWidth), mHeight(UDvFormat::kNtscHeight), mFrameRate(UDvFormat::kNtscFrameRate)
{
  // Set in the body because a base class's member cannot stand in the initialiser list; the direct
  // assignment announces nothing.
  mSplitterType = kSplitterAvi;
}

CString CVideoWriterSetting::GetFileExtension() const
{
  switch (mSplitterType) {
  case kSplitterAvi:
    return "avi";
  case kSplitterWindowsMedia:
    return "wmv";
  default:
    // MP3 lands here too: a video file /v/clip.avi then becomes /v/clip.
    return CString();
  }
}

void CVideoWriterSetting::SideEffectSplitterTypeChanged()
{
  // The base version is not called, as it would also choose an audio type for the container.
  ReExtendFilePath();
}

void CVideoWriterSetting::SideEffectVideoTypeChanged()
{
  // Change has already stored the new type. With the original size and rate not kept, 640 by 480
  // at 25 becomes 720 by 576 at 25, and at 15 it becomes 720 by 480 at 29.97.
  if (mVideoType == kVideoDv)
    UDvFormat::Conform(*this, &CVideoWriterSetting::GetUseOriginal, &CVideoWriterSetting::SetUseOriginal);
}

unsigned short CVideoWriterSetting::ValidateWidth(unsigned short width)
{
  return CVideoOutput::ValidateFrameSize(width);
}

unsigned short CVideoWriterSetting::ValidateHeight(unsigned short height)
{
  return CVideoOutput::ValidateFrameSize(height);
}

bool CVideoWriterSetting::SetUseOriginal(bool use)
{
  // Under DV a request for true validates to false, so it returns false when the flag is already
  // off.
  return URecordUtils::Change(this, mUseOriginal, ValidateUseOriginal(use), kUseOriginalChanged,
                              &CVideoWriterSetting::SideEffectUseOriginalChanged);
}

bool CVideoWriterSetting::SetVideoType(EVideoType type)
{
  return URecordUtils::Change(this, mVideoType, ValidateVideoType(type), kVideoTypeChanged,
                              &CVideoWriterSetting::SideEffectVideoTypeChanged);
}

bool CVideoWriterSetting::SetWidth(unsigned short width)
{
  return URecordUtils::Change(this, mWidth, ValidateWidth(width), kWidthChanged,
                              &CVideoWriterSetting::SideEffectWidthChanged);
}

bool CVideoWriterSetting::SetHeight(unsigned short height)
{
  return URecordUtils::Change(this, mHeight, ValidateHeight(height), kHeightChanged,
                              &CVideoWriterSetting::SideEffectHeightChanged);
}

bool CVideoWriterSetting::SetFrameRate(double rate)
{
  return URecordUtils::Change(this, mFrameRate, ValidateFrameRate(rate), kFrameRateChanged,
                              &CVideoWriterSetting::SideEffectFrameRateChanged);
}

bool CVideoWriterSetting::SetProfile(const char* profile)
{
  return URecordUtils::Change(this, mProfile, ValidateProfile(profile), kProfileChanged,
                              &CVideoWriterSetting::SideEffectProfileChanged);
}

void CVideoWriterSetting::SetVideoSetting(const unsigned char* data, unsigned long size)
{
  CopyBlock(mVideoSetting, data, size);
}

const unsigned char* CVideoWriterSetting::GetVideoSetting(unsigned long& size) const
{
  return GetBlock(mVideoSetting, size);
}

void CVideoWriterSetting::SetAudioSetting(const unsigned char* data, unsigned long size)
{
  CopyBlock(mAudioSetting, data, size);
}

const unsigned char* CVideoWriterSetting::GetAudioSetting(unsigned long& size) const
{
  return GetBlock(mAudioSetting, size);
}

// No bytes to copy make an empty block.
void CVideoWriterSetting::CopyBlock(CHandle& block, const unsigned char* data, unsigned long size)
{
  // Append adds to what the block holds, so the old bytes must go first.
  block.Clean();
  if (data)
    block.Append(data, size);
}

const unsigned char* CVideoWriterSetting::GetBlock(const CHandle& block, unsigned long& size)
{
  size = block.GetSize();
  return block.GetBuffer();
}

void CVideoWriterSetting::SaveSelf(CPersistStorage& storage)
{
  CAudioWriterSetting::SaveSelf(storage);
  URecordUtils::SaveKind(storage, mVideoType);
  storage.Save(mUseOriginal);
  storage.Save(mWidth);
  storage.Save(mHeight);
  storage.Save(mFrameRate);
  storage.Save(static_cast<const char*>(mProfile));
}

// Sizes and rates are stored as loaded; the consumers guard.
void CVideoWriterSetting::LoadSelf(CPersistStorage& storage)
{
  // Reads in the order SaveSelf writes, the base's values first; a field added to one must be
  // added at the same place in the other.
  CAudioWriterSetting::LoadSelf(storage);
  URecordUtils::LoadKind(storage, mVideoType);
  storage.Load(mUseOriginal);
  storage.Load(mWidth);
  storage.Load(mHeight);
  storage.Load(mFrameRate);
  UPersistUtils::Load(storage, mProfile);
}
