// One slide: its picture file, the picture's size and aspect ratio, and how long it is
// shown.
#pragma once

#include "CImageInfo.h"
#include "CPersistFile.h"

class CSlideInfo : public CImageInfo {
  QZ_PERSIST_CLASS(CSlideInfo)

public:
  static const long kType = 'slid';
  static const long kDurationChanged = 'slie';

  CSlideInfo() = default;
  CSlideInfo(const CSlideInfo& other) = default;
  CSlideInfo& operator=(const CSlideInfo& other) = default;
  ~CSlideInfo() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CImageInfo::IsInstanceOf(type); }
  void Clean() override;
  CPersistObject* Clone() const override { return new CSlideInfo(*this); }
  void SaveSelf(CPersistStorage& storage) override;
  // The duration is stored as loaded, also when it is not finite or not above 0; the
  // consumers guard.
  void LoadSelf(CPersistStorage& storage) override;

  virtual double ValidateDuration(double seconds) { return seconds; }
  virtual void SideEffectDurationChanged() {}

  CPersistFile& GetImageFile() { return mImageFile; }
  const CPersistFile& GetImageFile() const { return mImageFile; }
  bool SetDuration(double seconds);
  double GetDuration() const { return mDuration; }

private:
  CPersistFile mImageFile;
  double mDuration = 3.0;
};
