// What was learned about an input file with sound: its container, its length and the
// format of its audio.
#pragma once

#include "CAudioInfo.h"
#include "CMediaInfo.h"

class CAudioInput : public CMediaInfo {
  QZ_PERSIST_CLASS(CAudioInput)

public:
  static const long kType = 'aipt';
  static const long kDurationChanged = 'aipv';

  CAudioInput() = default;
  CAudioInput(const CAudioInput& other) = default;
  CAudioInput& operator=(const CAudioInput& other) = default;
  ~CAudioInput() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CMediaInfo::IsInstanceOf(type); }
  void Clean() override;
  CPersistObject* Clone() const override { return new CAudioInput(*this); }
  void SaveSelf(CPersistStorage& storage) override;
  // The duration is stored as loaded, also when it is not finite or not above 0; the
  // consumers guard.
  void LoadSelf(CPersistStorage& storage) override;

  virtual double ValidateDuration(double seconds) { return seconds; }
  virtual void SideEffectDurationChanged() {}

  // Not virtual: the change code tells whether the duration was set through this class
  // or through CVideoInput.
  bool SetDuration(double seconds) { return ChangeDuration(seconds, kDurationChanged); }
  double GetDuration() const { return mDuration; }
  CAudioInfo& GetAudioInfo() { return mAudioInfo; }
  const CAudioInfo& GetAudioInfo() const { return mAudioInfo; }

protected:
  bool ChangeDuration(double seconds, long changeCode);

  CAudioInfo mAudioInfo;
  double mDuration = 0.0;
};
