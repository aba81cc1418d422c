// Scales 8-bit-per-channel RGB (103 to 107) into the YUV layouts 200, 201, 204, 205,
// 207, 208, 209 and 1000. Each luma and each chroma sample is converted from one input
// pixel chosen by the maps of its plane; chroma is point-sampled, never averaged.
#pragma once

#include "CVideoScaler.h"

struct SRgbSource;
template <class TRgbSource> struct TRgbToYuvSource;

class CRgbtoYuvVideoScaler : public CVideoScaler {
public:
  CRgbtoYuvVideoScaler() = default;
  CRgbtoYuvVideoScaler(const CRgbtoYuvVideoScaler&) = default;
  CRgbtoYuvVideoScaler& operator=(const CRgbtoYuvVideoScaler&) = default;
  ~CRgbtoYuvVideoScaler() override = default;

protected:
  void InitializeInputOffset() override;
  void InitializeOutputOffset() override;
  void InitializeXMaps() override;
  void InitializeYMaps() override;
  void ColorScaleSelf() override;
  void GreyScaleScaleSelf() override;

  // One map pair per output plane serves all three channels, whose positions in the
  // input pixel differ by constant offsets.
  TRgbToYuvSource<SRgbSource> Source() const;

  int mInputRed = 2, mInputGreen = 1, mInputBlue = 0;
  CResizeMap mLumaXMap, mLumaYMap, mChromaXMap, mChromaYMap;
};
