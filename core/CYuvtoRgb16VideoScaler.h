// Scales the YUV layouts into 16-bit RGB (101, 102); internal to qzcore, made by the
// converter's scaler factory.
#pragma once

#include "CYuvtoRgbVideoScaler.h"

class CYuvtoRgb16VideoScaler : public CYuvtoRgbVideoScaler {
protected:
  void InitializeOutputOffset() override {}
  void ScaleSelfYtoRgb() override;
  void ColorScaleSelfYuvtoRgb() override;
};
