// The video compressor of a conversion and its quality.
#pragma once

#include "CPersistObject.h"
#include "MediaKinds.h"

// Each of the three fields has its own change code, a Validate method that may alter a new value,
// and a side effect hook. A subclass adapts the behaviour by overriding the last two. The class
// itself ties no field to another: setting the as-is flag leaves kind and quality alone.
class CVideoCodec : public CPersistObject {
  QZ_PERSIST_CLASS(CVideoCodec)

public:
  static const long kType = 'vcod';
  static const long kVideoTypeChanged = 'vcoe';
  static const long kQualityChanged = 'vcof';
  static const long kAsIsChanged = 'vcog';

  CVideoCodec() = default;
  CVideoCodec(const CVideoCodec& other) = default;
  CVideoCodec& operator=(const CVideoCodec& other) = default;
  ~CVideoCodec() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CPersistObject::IsInstanceOf(type); }
  // Makes a new object through the copy constructor; a subclass has to override this, or its
  // clones lose the subclass part.
  CPersistObject* Clone() const override { return new CVideoCodec(*this); }
  void SaveSelf(CPersistStorage& storage) override;
  // A loaded quality above 100 is stored as it is; the consumers guard.
  void LoadSelf(CPersistStorage& storage) override;

  virtual EVideoType ValidateVideoType(EVideoType type) { return type; }
  virtual void SideEffectVideoTypeChanged() {}
  // Values from 101 to 255 become 100. The type is unsigned, so there is no lower check: an int of
  // -1 arrives as 255 and also ends as 100.
  virtual unsigned char ValidateQuality(unsigned char quality) { return quality > 100 ? 100 : quality; }
  virtual void SideEffectQualityChanged() {}
  virtual bool ValidateAsIs(bool asIs) { return asIs; }
  virtual void SideEffectAsIsChanged() {}

  bool SetVideoType(EVideoType type);
  EVideoType GetVideoType() const { return mVideoType; }
  // 0 to 100.
  bool SetQuality(unsigned char quality);
  unsigned char GetQuality() const { return mQuality; }
  bool SetAsIs(bool asIs);
  bool GetAsIs() const { return mAsIs; }

private:
  EVideoType mVideoType = kVideoMsVideo1;
  // Initial values bypass the setters, so they must already be within the limits.
  unsigned char mQuality = 75;
  bool mAsIs = false;
};
