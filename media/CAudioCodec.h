// The audio compressor of a conversion and the audio format it writes.
#pragma once

#include "CAudioInfo.h"

class CAudioCodec : public CAudioInfo {
  QZ_PERSIST_CLASS(CAudioCodec)

public:
  static const long kType = 'acoc';
  static const long kCodecAudioTypeChanged = 'acod';
  static const long kBitrateChanged = 'acoe';
  static const long kAsIsChanged = 'acof';
  static const long kKeepInfoChanged = 'acog';

  CAudioCodec();
  CAudioCodec(const CAudioCodec& other) = default;
  CAudioCodec& operator=(const CAudioCodec& other) = default;
  ~CAudioCodec() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CAudioInfo::IsInstanceOf(type); }
  CPersistObject* Clone() const override { return new CAudioCodec(*this); }
  void SaveSelf(CPersistStorage& storage) override;
  void LoadSelf(CPersistStorage& storage) override;

  virtual unsigned long ValidateBitrate(unsigned long bitrate) { return bitrate; }
  virtual void SideEffectBitrateChanged() {}
  virtual bool ValidateAsIs(bool asIs) { return asIs; }
  virtual void SideEffectAsIsChanged() {}
  virtual bool ValidateKeepInfo(bool keep) { return keep; }
  virtual void SideEffectKeepInfoChanged() {}

  // The compressor. These hide the audio info's own type, which stays reachable through
  // a CAudioInfo reference; both run the same Validate and SideEffect operations.
  bool SetAudioType(EAudioType type);
  EAudioType GetAudioType() const { return mCodecAudioType; }
  bool SetBitrate(unsigned long bitrate);
  unsigned long GetBitrate() const { return mBitrate; }
  bool SetAsIs(bool asIs);
  bool GetAsIs() const { return mAsIs; }
  // Write the input's audio format instead of the sample rate, channels and bits.
  bool SetKeepInfo(bool keep);
  bool GetKeepInfo() const { return mKeepInfo; }

private:
  EAudioType mCodecAudioType = kAudioPcm;
  // Stored in 32 bits.
  unsigned long mBitrate = 0x100000;
  bool mAsIs = false;
  bool mKeepInfo = false;
};
