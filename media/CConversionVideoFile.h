// A video file to convert: that of CConversionMediaFile, and its picture.
#pragma once

#include "CConversionMediaFile.h"

// The naming of the target is inherited unchanged. The picture values play no part in it, since
// none of the setters or hooks here touches the target name.
class CConversionVideoFile : public CConversionMediaFile {
  QZ_PERSIST_CLASS(CConversionVideoFile)

public:
  static const long kType = 'cvvf';
  // Six separate codes let a listener tell which picture value changed without comparing them all.
  static const long kWidthChanged = 'cvvg';
  static const long kHeightChanged = 'cvvh';
  static const long kFrameRateChanged = 'cvvi';
  static const long kOriginalAspectRatioChanged = 'cvvj';
  static const long kInputAspectRatioChanged = 'cvvk';
  static const long kOutputAspectRatioChanged = 'cvvl';

  CConversionVideoFile() = default;
  CConversionVideoFile(const CConversionVideoFile& other) = default;
  CConversionVideoFile& operator=(const CConversionVideoFile& other) = default;
  ~CConversionVideoFile() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CConversionMediaFile::IsInstanceOf(type); }
  // Needed at this level too: the inherited version would create a CConversionMediaFile and lose
  // the picture.
  CPersistObject* Clone() const override { return new CConversionVideoFile(*this); }
  void SaveSelf(CPersistStorage& storage) override;
  // Values are stored as loaded, a frame rate not above 0 included; the consumers guard.
  void LoadSelf(CPersistStorage& storage) override;

  // A derived class limits a value in the Validate method and reacts to a change in the SideEffect
  // method; the defaults accept what they get and do nothing.
  virtual unsigned short ValidateWidth(unsigned short width) { return width; }
  virtual void SideEffectWidthChanged() {}
  virtual unsigned short ValidateHeight(unsigned short height) { return height; }
  virtual void SideEffectHeightChanged() {}
  // A rate that is not above 0 (not-a-number included) becomes 0.
  virtual double ValidateFrameRate(double rate) { return rate > 0.0 ? rate : 0.0; }
  virtual void SideEffectFrameRateChanged() {}
  // Unlike the frame rate, the ratios pass through as given, zero and negative values included.
  virtual double ValidateOriginalAspectRatio(double ratio) { return ratio; }
  virtual void SideEffectOriginalAspectRatioChanged() {}
  virtual double ValidateInputAspectRatio(double ratio) { return ratio; }
  virtual void SideEffectInputAspectRatioChanged() {}
  virtual double ValidateOutputAspectRatio(double ratio) { return ratio; }
  virtual void SideEffectOutputAspectRatioChanged() {}

  bool SetWidth(unsigned short width);
  unsigned short GetWidth() const { return mWidth; }
  bool SetHeight(unsigned short height);
  unsigned short GetHeight() const { return mHeight; }
  bool SetFrameRate(double rate);
  double GetFrameRate() const { return mFrameRate; }
  bool SetOriginalAspectRatio(double ratio);
  double GetOriginalAspectRatio() const { return mOriginalAspectRatio; }
  // The ratio the source is read with.
  bool SetInputAspectRatio(double ratio);
  double GetInputAspectRatio() const { return mInputAspectRatio; }
  // The ratio the target is written with.
  bool SetOutputAspectRatio(double ratio);
  double GetOutputAspectRatio() const { return mOutputAspectRatio; }

private:
  // Where unsigned short has 16 bits, the range is 0 to 65535, and a larger int is reduced on the
  // way into the setter: 65616 arrives as 80.
  unsigned short mWidth = 0;
  unsigned short mHeight = 0;
  double mFrameRate = 0.0;
  // Stays 0.0 until set or loaded. It is not derived from the size, so a record can hold 640 by
  // 480 and still have no ratio.
  double mOriginalAspectRatio = 0.0;
  double mInputAspectRatio = 0.0;
  double mOutputAspectRatio = 0.0;
};
