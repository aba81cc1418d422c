// The size of a picture and its display aspect ratio. Ratios close to 4:3 and 16:9 are
// snapped to the exact values, so that later equality tests against them hold.
#pragma once

#include "CPersistObject.h"

class CImageInfo : public CPersistObject {
  QZ_PERSIST_CLASS(CImageInfo)

public:
  static const long kType = 'iinf';
  static const long kWidthChanged = 'iing';
  static const long kHeightChanged = 'iinh';
  static const long kAspectRatioChanged = 'iink';

  static constexpr double kRatio4x3 = 4.0 / 3.0;
  static constexpr double kRatio16x9 = 16.0 / 9.0;

  CImageInfo() = default;
  CImageInfo(const CImageInfo& other) = default;
  CImageInfo& operator=(const CImageInfo& other) = default;
  ~CImageInfo() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CPersistObject::IsInstanceOf(type); }
  CPersistObject* Clone() const override { return new CImageInfo(*this); }
  void SaveSelf(CPersistStorage& storage) override;
  // Loaded values are stored as they are (a size of 0 included; consumers guard), but a
  // ratio within snapping distance of 4:3 or 16:9 is snapped, broadcasting its change.
  void LoadSelf(CPersistStorage& storage) override;

  virtual unsigned short ValidateWidth(unsigned short width) { return width; }
  virtual void SideEffectWidthChanged() { DeriveAspectRatio(); }
  virtual unsigned short ValidateHeight(unsigned short height) { return height; }
  virtual void SideEffectHeightChanged() { DeriveAspectRatio(); }
  virtual double ValidateAspectRatio(double ratio) { return SnapAspectRatio(ratio); }
  virtual void SideEffectAspectRatioChanged() {}

  bool SetWidth(unsigned short width);
  unsigned short GetWidth() const { return mWidth; }
  bool SetHeight(unsigned short height);
  unsigned short GetHeight() const { return mHeight; }
  bool SetAspectRatio(double ratio);
  double GetAspectRatio() const { return mAspectRatio; }

  // Exactly 4:3 or 16:9 when ratio lies within 0.0001 of it, else ratio.
  static double SnapAspectRatio(double ratio);

protected:
  unsigned short mWidth = 0;
  unsigned short mHeight = 0;
  // 0 until known: the first size that has both sides gives it.
  double mAspectRatio = 0.0;

private:
  void DeriveAspectRatio();
};
