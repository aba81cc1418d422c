// Scales frames whose input and output are both 8-bit-per-channel RGB (103 to 107):
// red, green and blue are copied to their positions in the output pixel, the fourth byte
// of a 32-bit output pixel is left as it was. Rows of equal format and width are copied
// whole.
#pragma once

#include "CVideoScaler.h"

class CRgbVideoScaler : public CVideoScaler {
public:
  CRgbVideoScaler() = default;
  CRgbVideoScaler(const CRgbVideoScaler&) = default;
  CRgbVideoScaler& operator=(const CRgbVideoScaler&) = default;
  ~CRgbVideoScaler() override = default;

protected:
  void InitializeInputOffset() override;
  void InitializeOutputOffset() override;
  void InitializeTempData() override;
  void InitializeXMaps() override;
  void InitializeYMaps() override;
  void ColorScaleSelf() override;

  // The channels share one map pair: their positions differ by constant offsets.
  int mInputRed = 2, mInputGreen = 1, mInputBlue = 0;
  int mOutputRed = 2, mOutputGreen = 1, mOutputBlue = 0;
  long mInputBytePerPixel = 0, mInputLineSize = 0;
  long mOutputBytePerPixel = 0, mOutputLineSize = 0;
  CResizeMap mXMap, mYMap;
};
