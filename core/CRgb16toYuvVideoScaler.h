// Scales 16-bit RGB (101, 102) into the YUV layouts; internal to qzcore, made by the
// converter's scaler factory. Its maps are those of the 8-bit RGB input, over 2-byte
// pixels.
#pragma once

#include "CRgbtoYuvVideoScaler.h"

struct SRgb16Source;

class CRgb16toYuvVideoScaler : public CRgbtoYuvVideoScaler {
protected:
  void ColorScaleSelf() override;
  void GreyScaleScaleSelf() override;

private:
  TRgbToYuvSource<SRgb16Source> Source() const;
};
