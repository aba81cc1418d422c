/*
 * Expands 16-bit pixels into separate colour bytes, placed by channel offsets that must be looked
 * up for the output format before scaling.
 */
#include "CRgb16toRgbVideoScaler.h"

#include "TScalerSteps.h"

void CRgb16toRgbVideoScaler::InitializeOutputOffset()
{
  UColorSpace::GetRgbOffsets(GetOutputColor(), mOutputRed, mOutputGreen, mOutputBlue);
}

void CRgb16toRgbVideoScaler::InitializeXMaps()
{
  InitializePixelXMap(mXMap);
}

void CRgb16toRgbVideoScaler::InitializeYMaps()
{
  InitializePixelYMap(mYMap);
}

void CRgb16toRgbVideoScaler::ColorScaleSelf()
{
  // Input other than colorRgb565 is passed on with the flag false.
  ScaleToRgb(*this, SRgb16Source{{GetInputDataStart(), mXMap, mYMap}, GetInputColor() == colorRgb565},
             SRgbWriter{mOutputRed, mOutputGreen, mOutputBlue});
}
