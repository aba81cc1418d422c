/*
 * Samples the RGB input separately for luma and for chroma. The maps and channel offsets filled by
 * the Initialize methods are bundled by Source(), and TYuvOutputSteps draws its pixels from there
 * for colour and grey alike.
 */
#include "CRgbtoYuvVideoScaler.h"

#include "TScalerSteps.h"

void CRgbtoYuvVideoScaler::InitializeInputOffset()
{
  UColorSpace::GetRgbOffsets(GetInputColor(), mInputRed, mInputGreen, mInputBlue);
}

void CRgbtoYuvVideoScaler::InitializeOutputOffset()
{
  SetYuvOutputOffsets();
}

void CRgbtoYuvVideoScaler::InitializeXMaps()
{
  InitializeMap(mLumaXMap, GetInputBytePerPixel(), GetInputWidth(), GetOutputYWidth());
  // The U size serves V as well. With 320 input pixels and a chroma width of 160, one of every two
  // pixels is read.
  InitializeMap(mChromaXMap, GetInputBytePerPixel(), GetInputWidth(), GetOutputUWidth());
}

void CRgbtoYuvVideoScaler::InitializeYMaps()
{
  // The unit is the signed input line size, so a flipped input is walked backwards by the same
  // maps.
  InitializeMap(mLumaYMap, GetInputLineSize(), GetInputHeight(), GetOutputYHeight());
  InitializeMap(mChromaYMap, GetInputLineSize(), GetInputHeight(), GetOutputUHeight());
}

void CRgbtoYuvVideoScaler::ColorScaleSelf()
{
  TYuvOutputSteps(*this, Source()).Run(true);
}

void CRgbtoYuvVideoScaler::GreyScaleScaleSelf()
{
  TYuvOutputSteps(*this, Source()).Run(false);
}

TRgbToYuvSource<SRgbSource> CRgbtoYuvVideoScaler::Source() const
{
  const unsigned char* in = GetInputDataStart();
  return {{in, mLumaXMap, mLumaYMap, mInputRed, mInputGreen, mInputBlue},
          {in, mChromaXMap, mChromaYMap, mInputRed, mInputGreen, mInputBlue}};
}
