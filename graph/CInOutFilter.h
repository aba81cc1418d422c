// The filters that sit inside a chain, with one input and one output pin: the base that the
// decoders and encoders share, and the colour converter, the pulse regulator and the video
// scaler.
#pragma once

#include "CDirectShowFilter.h"
#include "CFilterPin.h"

struct IPulseRegulator;
struct IVideoScaler;

class CInOutFilter : public CDirectShowFilter {
public:
  CInOutFilter(CDirectShowGraph* graph, const char* name);
  ~CInOutFilter() override;
  void Release() override;

  CFilterPin* GetInputPin() { return mInputPin; }
  CFilterPin* GetOutputPin() { return mOutputPin; }

protected:
  // The input takes any type; the output offers the major type given.
  void MakePins(const char* inputName, const char* outputName, const GUID& outputMajorType);

private:
  CFilterPin* mInputPin = nullptr;
  CFilterPin* mOutputPin = nullptr;
};

// The system's colour space converter.
class CRgbConverterFilter : public CInOutFilter {
public:
  CRgbConverterFilter(CDirectShowGraph* graph, const char* name);
};

// The layer serves filters of its own under these names: the wrappers keep theirs in a
// namespace of their own, so the two never bind to each other's symbols. Include this header
// rather than declaring these classes ahead.
inline namespace QzEngine {

// The maker's pulse regulator: one sample per picture in, frames at a constant rate out.
class CPulseRegulatorFilter : public CInOutFilter {
public:
  CPulseRegulatorFilter(CDirectShowGraph* graph, const char* name);
  ~CPulseRegulatorFilter() override;

  // Frames per second; 0 leaves the regulator's own default. Taken at Create.
  void SetFrameRate(double framesPerSecond) { mFrameRate = framesPerSecond; }
  double GetFrameRate() const { return mFrameRate; }

  bool Create() override;
  void Release() override;

private:
  IPulseRegulator* mRegulator = nullptr;
  double mFrameRate = 0;
  // Repeated frames go out as empty samples, so nothing downstream works on them twice.
  bool mMarkRepeats = true;
};

// The maker's video scaler: resizes frames and fits one aspect ratio into another.
class CVideoScalerFilter : public CInOutFilter {
public:
  CVideoScalerFilter(CDirectShowGraph* graph, const char* name);
  ~CVideoScalerFilter() override;

  // Taken at Create or ApplySettings. An aspect ratio of 0 is the stream's own.
  void SetUseInputSize(bool useInputSize) { mUseInputSize = useInputSize; }
  void SetWidth(unsigned short width) { mWidth = width; }
  void SetHeight(unsigned short height) { mHeight = height; }
  void SetInputAspectRatio(double ratio) { mInputAspectRatio = ratio; }
  void SetOutputAspectRatio(double ratio) { mOutputAspectRatio = ratio; }
  // A TVideoScaling value: 0 scale to fit, 1 pan and scan, 2 letterbox.
  void SetScaling(unsigned long scaling) { mScaling = uint32_t(scaling); }

  bool Create() override;
  void Release() override;
  // Hands the settings to a scaler already created: with a width and a height both set, the
  // size and both ratios as stored; else size and ratios are taken from the stream.
  void ApplySettings();

private:
  IVideoScaler* mScaler = nullptr;
  bool mUseInputSize = false;
  unsigned short mWidth = 0;
  unsigned short mHeight = 0;
  double mInputAspectRatio = 4.0 / 3.0;
  double mOutputAspectRatio = 4.0 / 3.0;
  uint32_t mScaling = 0;
};

} // namespace QzEngine
