// The format of a video: picture size and aspect ratio, compression, frame rate, and
// the aspect ratio the source had before any correction.
#pragma once

#include "CImageInfo.h"
#include "MediaKinds.h"

class CVideoInfo : public CImageInfo {
  QZ_PERSIST_CLASS(CVideoInfo)

public:
  static const long kType = 'vinf';
  static const long kVideoTypeChanged = 'vinf';
  static const long kFrameRateChanged = 'vini';
  static const long kOriginalAspectRatioChanged = 'vinj';

  CVideoInfo() = default;
  CVideoInfo(const CVideoInfo& other) = default;
  CVideoInfo& operator=(const CVideoInfo& other) = default;
  ~CVideoInfo() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CImageInfo::IsInstanceOf(type); }
  CPersistObject* Clone() const override { return new CVideoInfo(*this); }
  void SaveSelf(CPersistStorage& storage) override;
  // Loaded values are stored as they are; a frame rate that is not above 0 reaches the
  // consumers, which guard.
  void LoadSelf(CPersistStorage& storage) override;

  virtual EVideoType ValidateVideoType(EVideoType type) { return type; }
  virtual void SideEffectVideoTypeChanged() {}
  // A rate that is not above 0 (not-a-number included) becomes 0.
  virtual double ValidateFrameRate(double rate) { return rate > 0.0 ? rate : 0.0; }
  virtual void SideEffectFrameRateChanged() {}
  virtual double ValidateOriginalAspectRatio(double ratio) { return SnapAspectRatio(ratio); }
  // The original ratio becomes the displayed ratio too.
  virtual void SideEffectOriginalAspectRatioChanged() { SetAspectRatio(mOriginalAspectRatio); }

  bool SetVideoType(EVideoType type);
  EVideoType GetVideoType() const { return mVideoType; }
  bool SetFrameRate(double rate);
  double GetFrameRate() const { return mFrameRate; }
  bool SetOriginalAspectRatio(double ratio);
  double GetOriginalAspectRatio() const { return mOriginalAspectRatio; }

protected:
  EVideoType mVideoType = kVideoNotSet;
  double mFrameRate = 0.0;
  double mOriginalAspectRatio = 0.0;
};
