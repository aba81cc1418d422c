// Scales the YUV layouts 200, 201, 204, 205, 207, 208, 209 and 1000 into
// 8-bit-per-channel RGB (103 to 107). Grey-scale scaling and the luma-only input give
// grey pixels of the luma alone.
#pragma once

#include "CVideoScaler.h"

struct SYuvSource;

class CYuvtoRgbVideoScaler : public CVideoScaler {
public:
  CYuvtoRgbVideoScaler() = default;
  CYuvtoRgbVideoScaler(const CYuvtoRgbVideoScaler&) = default;
  CYuvtoRgbVideoScaler& operator=(const CYuvtoRgbVideoScaler&) = default;
  ~CYuvtoRgbVideoScaler() override = default;

protected:
  void InitializeOutputOffset() override;
  void InitializeXMaps() override;
  void InitializeYMaps() override;
  void ColorScaleSelf() override;
  void GreyScaleScaleSelf() override;
  virtual void ScaleSelfYtoRgb();
  virtual void ColorScaleSelfYuvtoRgb();

  SYuvSource Source() const;

  int mOutputRed = 2, mOutputGreen = 1, mOutputBlue = 0;
  // Every plane is mapped onto the whole output rectangle; U and V share one pair.
  CResizeMap mLumaXMap, mLumaYMap, mChromaXMap, mChromaYMap;
};
