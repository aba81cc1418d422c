/*
 * Reads 16-bit RGB through the two map pairs of the base class; colour and grey scaling differ in
 * the flag given to Run.
 */
#include "CRgb16toYuvVideoScaler.h"

#include "TScalerSteps.h"

void CRgb16toYuvVideoScaler::ColorScaleSelf()
{
  TYuvOutputSteps(*this, Source()).Run(true);
}

void CRgb16toYuvVideoScaler::GreyScaleScaleSelf()
{
  TYuvOutputSteps(*this, Source()).Run(false);
}

TRgbToYuvSource<SRgb16Source> CRgb16toYuvVideoScaler::Source() const
{
  const unsigned char* in = GetInputDataStart();
  // One test settles the bit layout for both the luma and the chroma source.
  bool rgb565 = GetInputColor() == colorRgb565;
  return {{{in, mLumaXMap, mLumaYMap}, rgb565}, {{in, mChromaXMap, mChromaYMap}, rgb565}};
}
