// Scales between the YUV layouts 200, 201, 204, 205, 207, 208, 209 and 1000: every
// output sample is the sample of the same plane that the plane's maps select, with no
// arithmetic. Rows of equal packed format and width are copied whole.
#pragma once

#include "CVideoScaler.h"

struct SYuvSource;

class CYuvVideoScaler : public CVideoScaler {
public:
  CYuvVideoScaler() = default;
  CYuvVideoScaler(const CYuvVideoScaler&) = default;
  CYuvVideoScaler& operator=(const CYuvVideoScaler&) = default;
  ~CYuvVideoScaler() override = default;

protected:
  void InitializeOutputOffset() override;
  void InitializeXMaps() override;
  void InitializeYMaps() override;
  void ColorScaleSelf() override;
  void GreyScaleScaleSelf() override;

  // U and V planes share their geometry and so one map pair.
  CResizeMap mLumaXMap, mLumaYMap, mChromaXMap, mChromaYMap;

private:
  SYuvSource Source() const;
  bool CopyRows();
};
