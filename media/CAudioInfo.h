// The format of an audio stream: compression, sample rate, channels and sample size.
#pragma once

#include "CPersistObject.h"
#include "MediaKinds.h"

// Holds four format values, each with a setter, a change code and a pair of virtual hooks.
// Subclasses such as CAudioCodec override the hooks or set the protected fields themselves.
class CAudioInfo : public CPersistObject {
  QZ_PERSIST_CLASS(CAudioInfo)

public:
  static const long kType = 'ainf';
  static const long kAudioTypeChanged = 'aing';
  static const long kSampleRateChanged = 'ainl';
  static const long kChannelCountChanged = 'ainm';
  static const long kBitsPerSampleChanged = 'ainn';

  CAudioInfo() = default;
  CAudioInfo(const CAudioInfo& other) = default;
  CAudioInfo& operator=(const CAudioInfo& other) = default;
  ~CAudioInfo() override = default;

  long GetObjectType() const override { return kType; }
  // Climbs the class chain: asked for 'ainf', a CAudioCodec finds no match with its own 'acoc' and
  // passes the question here, where it is true.
  bool IsInstanceOf(long type) const override { return type == kType || CPersistObject::IsInstanceOf(type); }
  // Returns a new object that the caller owns; each subclass must override this, or its copy would
  // be cut down to a CAudioInfo.
  CPersistObject* Clone() const override { return new CAudioInfo(*this); }
  void SaveSelf(CPersistStorage& storage) override;
  void LoadSelf(CPersistStorage& storage) override;

  // By default the Validate hooks accept any value unchanged and the SideEffect hooks do nothing.
  // Being virtual, an override takes effect in the setters here too.
  virtual EAudioType ValidateAudioType(EAudioType type) { return type; }
  virtual void SideEffectAudioTypeChanged() {}
  virtual unsigned long ValidateSampleRate(unsigned long rate) { return rate; }
  virtual void SideEffectSampleRateChanged() {}
  virtual unsigned short ValidateChannelCount(unsigned short count) { return count; }
  virtual void SideEffectChannelCountChanged() {}
  virtual unsigned short ValidateBitsPerSample(unsigned short bits) { return bits; }
  virtual void SideEffectBitsPerSampleChanged() {}

  bool SetAudioType(EAudioType type);
  EAudioType GetAudioType() const { return mAudioType; }
  bool SetSampleRate(unsigned long rate);
  unsigned long GetSampleRate() const { return mSampleRate; }
  bool SetChannelCount(unsigned short count);
  unsigned short GetChannelCount() const { return mChannelCount; }
  bool SetBitsPerSample(unsigned short bits);
  unsigned short GetBitsPerSample() const { return mBitsPerSample; }

protected:
  // Not set and zero until a setter, a subclass or LoadSelf fills them in.
  EAudioType mAudioType = kAudioNotSet;
  // Stored in 32 bits.
  unsigned long mSampleRate = 0;
  unsigned short mChannelCount = 0;
  unsigned short mBitsPerSample = 0;
};
