// Scales 8-bit-per-channel RGB (103 to 107) into 16-bit RGB (101, 102); internal to
// qzcore, made by the converter's scaler factory.
#pragma once

#include "CRgbVideoScaler.h"

class CRgbtoRgb16VideoScaler : public CRgbVideoScaler {
protected:
  void InitializeOutputOffset() override {}
  void ColorScaleSelf() override;
};
