// Scales 16-bit RGB (101, 102) into 8-bit-per-channel RGB (103 to 107); a 5-bit
// component becomes an 8-bit value with its low bits zero.
#pragma once

#include "CVideoScaler.h"

class CRgb16toRgbVideoScaler : public CVideoScaler {
public:
  CRgb16toRgbVideoScaler() = default;
  CRgb16toRgbVideoScaler(const CRgb16toRgbVideoScaler&) = default;
  CRgb16toRgbVideoScaler& operator=(const CRgb16toRgbVideoScaler&) = default;
  ~CRgb16toRgbVideoScaler() override = default;

protected:
  void InitializeOutputOffset() override;
  void InitializeXMaps() override;
  void InitializeYMaps() override;
  void ColorScaleSelf() override;

  int mOutputRed = 2, mOutputGreen = 1, mOutputBlue = 0;
  CResizeMap mXMap, mYMap;
};
