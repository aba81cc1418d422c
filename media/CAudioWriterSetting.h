// The output settings of the audio writing products: container, audio compressor and
// format, and the output file.
#pragma once

#include "CPersistObject.h"
#include "CString.h"
#include "MediaKinds.h"

class CAudioWriterSetting : public CPersistObject {
  QZ_PERSIST_CLASS(CAudioWriterSetting)

public:
  static const long kType = 'awst';
  static const long kSplitterTypeChanged = 'awst';
  static const long kAudioTypeChanged = 'awsu';
  static const long kFilePathChanged = 'awsw';
  static const long kSampleRateChanged = 'awsx';
  static const long kBitsPerSampleChanged = 'awsy';
  static const long kChannelCountChanged = 'awsz';
  static const long kAudioBitrateChanged = 'aws{';

  CAudioWriterSetting() = default;
  CAudioWriterSetting(const CAudioWriterSetting& other) = default;
  CAudioWriterSetting& operator=(const CAudioWriterSetting& other) = default;
  ~CAudioWriterSetting() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CPersistObject::IsInstanceOf(type); }
  CPersistObject* Clone() const override { return new CAudioWriterSetting(*this); }
  void SaveSelf(CPersistStorage& storage) override;
  void LoadSelf(CPersistStorage& storage) override;

  // The extension of the container's files, without the dot; empty for a container
  // whose files have none.
  virtual CString GetFileExtension() const;
  virtual ESplitterType ValidateSplitterType(ESplitterType type) { return type; }
  // MP3 gets the MP3 compressor, Windows Media its audio type, WAV PCM.
  virtual void SideEffectSplitterTypeChanged();
  virtual EAudioType ValidateAudioType(EAudioType type) { return type; }
  virtual void SideEffectAudioTypeChanged() {}
  virtual CString ValidateFilePath(const char* path) { return CString(path); }
  virtual void SideEffectFilePathChanged() {}
  virtual unsigned long ValidateSampleRate(unsigned long rate) { return rate; }
  virtual void SideEffectSampleRateChanged() {}
  virtual unsigned short ValidateChannelCount(unsigned short count) { return count; }
  virtual void SideEffectChannelCountChanged() {}
  virtual unsigned short ValidateBitsPerSample(unsigned short bits) { return bits; }
  virtual void SideEffectBitsPerSampleChanged() {}
  virtual unsigned long ValidateAudioBitrate(unsigned long bitrate) { return bitrate; }
  virtual void SideEffectAudioBitrateChanged() {}

  bool SetSplitterType(ESplitterType type);
  ESplitterType GetSplitterType() const { return mSplitterType; }
  bool SetAudioType(EAudioType type);
  EAudioType GetAudioType() const { return mAudioType; }
  // The output file; the converters keep their output folder here.
  bool SetFilePath(const char* path);
  const CString& GetFilePath() const { return mFilePath; }
  bool SetSampleRate(unsigned long rate);
  unsigned long GetSampleRate() const { return mSampleRate; }
  bool SetChannelCount(unsigned short count);
  unsigned short GetChannelCount() const { return mChannelCount; }
  bool SetBitsPerSample(unsigned short bits);
  unsigned short GetBitsPerSample() const { return mBitsPerSample; }
  bool SetAudioBitrate(unsigned long bitrate);
  unsigned long GetAudioBitrate() const { return mAudioBitrate; }

protected:
  // The file path takes the container's extension; a name without one keeps none.
  void ReExtendFilePath();

  ESplitterType mSplitterType = kSplitterWav;

private:
  EAudioType mAudioType = kAudioPcm;
  CString mFilePath;
  // Stored in 32 bits.
  unsigned long mSampleRate = 22050;
  unsigned short mChannelCount = 2;
  unsigned short mBitsPerSample = 16;
  // Stored in 32 bits.
  unsigned long mAudioBitrate = 0x100000;
};
