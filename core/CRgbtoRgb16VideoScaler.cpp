/*
 * Reads pixels as the base class does but writes 16-bit ones, in the 555 or the 565 layout.
 */
#include "CRgbtoRgb16VideoScaler.h"

#include "TScalerSteps.h"

void CRgbtoRgb16VideoScaler::ColorScaleSelf()
{
  ScaleToRgb(*this, SRgbSource{GetInputDataStart(), mXMap, mYMap, mInputRed, mInputGreen, mInputBlue},
             SRgb16Writer{GetOutputColor() == colorRgb555});
}
