// Scales frames whose input and output are both 16-bit RGB (101, 102), converting
// between 5-5-5 and 5-6-5 by moving bits.
#pragma once

#include "CVideoScaler.h"

class CRgb16VideoScaler : public CVideoScaler {
public:
  CRgb16VideoScaler() = default;
  CRgb16VideoScaler(const CRgb16VideoScaler&) = default;
  CRgb16VideoScaler& operator=(const CRgb16VideoScaler&) = default;
  ~CRgb16VideoScaler() override = default;

protected:
  void InitializeXMaps() override;
  void InitializeYMaps() override;
  void ColorScaleSelf() override;

  void ColorScaleSelfRgb16Copy();
  void ColorScaleSelfRgb555toRgb565();
  void ColorScaleSelfRgb565toRgb555();

  CResizeMap mXMap, mYMap;
};
