// The output picture of a conversion: size, frame rate and aspect ratio, whether the
// input's size and rate are kept instead, and how the picture is fitted to the frame.
#pragma once

#include "CVideoInfo.h"
#include "TVideoScaling.h"

class CVideoOutput : public CVideoInfo {
  QZ_PERSIST_CLASS(CVideoOutput)

public:
  static const long kType = 'vout';
  static const long kKeepSizeChanged = 'voux';
  static const long kKeepFrameRateChanged = 'vouy';
  static const long kRegulateTimecodeChanged = 'vouz';
  static const long kScalingChanged = 'vou{';

  CVideoOutput();
  CVideoOutput(const CVideoOutput& other) = default;
  CVideoOutput& operator=(const CVideoOutput& other) = default;
  ~CVideoOutput() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CVideoInfo::IsInstanceOf(type); }
  CPersistObject* Clone() const override { return new CVideoOutput(*this); }
  void SaveSelf(CPersistStorage& storage) override;
  void LoadSelf(CPersistStorage& storage) override;

  unsigned short ValidateWidth(unsigned short width) override { return ValidateFrameSize(width); }
  unsigned short ValidateHeight(unsigned short height) override { return ValidateFrameSize(height); }
  virtual bool ValidateKeepSize(bool keep) { return keep; }
  virtual void SideEffectKeepSizeChanged() {}
  virtual bool ValidateKeepFrameRate(bool keep) { return keep; }
  virtual void SideEffectKeepFrameRateChanged() {}
  virtual bool ValidateRegulateTimecode(bool regulate) { return regulate; }
  virtual void SideEffectRegulateTimecodeChanged() {}
  virtual TVideoScaling ValidateScaling(TVideoScaling scaling) { return scaling; }
  virtual void SideEffectScalingChanged() {}

  bool SetKeepSize(bool keep);
  bool GetKeepSize() const { return mKeepSize; }
  bool SetKeepFrameRate(bool keep);
  bool GetKeepFrameRate() const { return mKeepFrameRate; }
  bool SetRegulateTimecode(bool regulate);
  bool GetRegulateTimecode() const { return mRegulateTimecode; }
  bool SetScaling(TVideoScaling scaling);
  TVideoScaling GetScaling() const { return mScaling; }

  // A frame side that encoders take: at least 32 and a multiple of 4, rounded up, and
  // at most 65532, the largest such value that fits in 16 bits.
  static unsigned short ValidateFrameSize(unsigned short size);

private:
  bool mKeepSize = false;
  bool mKeepFrameRate = false;
  bool mRegulateTimecode = true;
  TVideoScaling mScaling = kLetterbox;
};
