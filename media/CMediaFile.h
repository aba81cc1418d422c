// One source file of a converter or batch: its path, container, compressions, length
// and audio format.
#pragma once

#include "CPersistObject.h"
#include "CString.h"
#include "MediaKinds.h"

// Describes a source file by plain values that other code sets: nothing here opens the file or
// checks one field against another. Every field has a setter, a getter, a change code and a pair
// of virtual hooks, one that may alter the incoming value and one for reacting to the change.
// Setting one field leaves the others alone under the default hooks, so a new path keeps the old
// duration and audio format until they are set as well.
class CMediaFile : public CPersistObject {
  QZ_PERSIST_CLASS(CMediaFile)

public:
  static const long kType = 'mdfl';
  // Each field has a code of its own, which its setter passes on, so that a change can be told
  // apart from a change of another field. A new field needs a distinct one.
  static const long kFilePathChanged = 'mdfm';
  static const long kSplitterTypeChanged = 'mdfn';
  static const long kVideoTypeChanged = 'mdfo';
  static const long kAudioTypeChanged = 'mdfp';
  static const long kDurationChanged = 'mdfq';
  static const long kSampleRateChanged = 'mdfr';
  static const long kChannelCountChanged = 'mdfs';
  static const long kBitsPerSampleChanged = 'mdft';

  CMediaFile() = default;
  CMediaFile(const CMediaFile& other) = default;
  CMediaFile& operator=(const CMediaFile& other) = default;
  ~CMediaFile() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CPersistObject::IsInstanceOf(type); }
  // Allocates a full copy; whoever calls this has to delete it.
  CPersistObject* Clone() const override { return new CMediaFile(*this); }
  void SaveSelf(CPersistStorage& storage) override;
  void LoadSelf(CPersistStorage& storage) override;

  // Takes the raw C string and returns the CString to store, so an override can rewrite the path
  // before it reaches the member.
  virtual CString ValidateFilePath(const char* path) { return CString(path); }
  virtual void SideEffectFilePathChanged() {}
  virtual ESplitterType ValidateSplitterType(ESplitterType type) { return type; }
  virtual void SideEffectSplitterTypeChanged() {}
  virtual EVideoType ValidateVideoType(EVideoType type) { return type; }
  virtual void SideEffectVideoTypeChanged() {}
  virtual EAudioType ValidateAudioType(EAudioType type) { return type; }
  virtual void SideEffectAudioTypeChanged() {}
  // Passes any number through, so a limit on the duration needs an override.
  virtual double ValidateDuration(double seconds) { return seconds; }
  virtual void SideEffectDurationChanged() {}
  virtual unsigned long ValidateSampleRate(unsigned long rate) { return rate; }
  virtual void SideEffectSampleRateChanged() {}
  virtual unsigned short ValidateBitsPerSample(unsigned short bits) { return bits; }
  virtual void SideEffectBitsPerSampleChanged() {}
  virtual unsigned short ValidateChannelCount(unsigned short count) { return count; }
  virtual void SideEffectChannelCountChanged() {}

  bool SetFilePath(const char* path);
  const CString& GetFilePath() const { return mFilePath; }
  // Returned by value because it is computed, whereas GetFilePath refers to the member itself and
  // shows later changes.
  CString GetFileNameOnly() const;
  bool SetSplitterType(ESplitterType type);
  ESplitterType GetSplitterType() const { return mSplitterType; }
  bool SetVideoType(EVideoType type);
  EVideoType GetVideoType() const { return mVideoType; }
  bool SetAudioType(EAudioType type);
  EAudioType GetAudioType() const { return mAudioType; }
  bool SetDuration(double seconds);
  double GetDuration() const { return mDuration; }
  bool SetSampleRate(unsigned long rate);
  unsigned long GetSampleRate() const { return mSampleRate; }
  bool SetChannelCount(unsigned short count);
  unsigned short GetChannelCount() const { return mChannelCount; }
  bool SetBitsPerSample(unsigned short bits);
  unsigned short GetBitsPerSample() const { return mBitsPerSample; }

private:
  CString mFilePath;
  // A new record starts without a container kind, unlike CMediaInfo, which starts with
  // kSplitterAvi.
  ESplitterType mSplitterType = kSplitterNone;
  EVideoType mVideoType = kVideoNotSet;
  EAudioType mAudioType = kAudioNotSet;
  double mDuration = 0.0;
  // Stored in 32 bits.
  unsigned long mSampleRate = 0;
  unsigned short mChannelCount = 0;
  unsigned short mBitsPerSample = 0;
};
