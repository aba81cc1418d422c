// A converter that fits the input picture into the output frame by its displayed aspect
// ratio: scale to fit, pan and scan, or letterbox (the default). The rectangles are
// worked out again before every frame from the sizes and ratios.
#pragma once

#include "CVideoConverter.h"
#include "TVideoScaling.h"

class CAutoVideoConverter : public CVideoConverter {
public:
  CAutoVideoConverter() = default;
  CAutoVideoConverter(const CAutoVideoConverter&) = default;
  CAutoVideoConverter& operator=(const CAutoVideoConverter&) = default;
  ~CAutoVideoConverter() override = default;

  void SetVideoScaling(TVideoScaling scaling);
  void SetInputAspectRatio(double aspect);
  void SetOutputAspectRatio(double aspect);
  TVideoScaling GetVideoScaling() const { return mVideoScaling; }
  double GetInputAspectRatio() const { return mInputAspectRatio; }
  double GetOutputAspectRatio() const { return mOutputAspectRatio; }

  virtual void ScaleToOutput();
  void ScaleToOutputScaleToFit();
  void ScaleToOutputPanScan();
  void ScaleToOutputLetterBox();

protected:
  void Initialize() override;

private:
  TVideoScaling mVideoScaling = kLetterbox;
  double mInputAspectRatio = 4.0 / 3.0;
  double mOutputAspectRatio = 4.0 / 3.0;
};
