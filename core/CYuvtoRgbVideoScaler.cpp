/*
 * Turns YUV planes into RGB pixels: the offsets place the colour bytes, the maps select the
 * samples, and grey-scale mode or a lone luma plane leaves the chroma unread.
 */
#include "CYuvtoRgbVideoScaler.h"

#include "TScalerSteps.h"

void CYuvtoRgbVideoScaler::InitializeOutputOffset()
{
  UColorSpace::GetRgbOffsets(GetOutputColor(), mOutputRed, mOutputGreen, mOutputBlue);
}

void CYuvtoRgbVideoScaler::InitializeXMaps()
{
  InitializeMap(mLumaXMap, GetInputYBytePerPixel(), GetInputYWidth(), GetOutputWidth());
  // Chroma is mapped to the full output width, because every RGB pixel needs its own U and V.
  InitializeMap(mChromaXMap, GetInputUBytePerPixel(), GetInputUWidth(), GetOutputWidth());
}

void CYuvtoRgbVideoScaler::InitializeYMaps()
{
  InitializeMap(mLumaYMap, GetInputYLineSize(), GetInputYHeight(), GetOutputHeight());
  InitializeMap(mChromaYMap, GetInputULineSize(), GetInputUHeight(), GetOutputHeight());
}

void CYuvtoRgbVideoScaler::ColorScaleSelf()
{
  if (GetInputColor() == colorLuma)
    ScaleSelfYtoRgb();
  else
    ColorScaleSelfYuvtoRgb();
}

void CYuvtoRgbVideoScaler::GreyScaleScaleSelf()
{
  ScaleSelfYtoRgb();
}

SYuvSource CYuvtoRgbVideoScaler::Source() const
{
  // The source holds references to the maps, so it must not outlive this scaler.
  return MakeYuvSource(*this, mLumaXMap, mLumaYMap, mChromaXMap, mChromaYMap);
}

void CYuvtoRgbVideoScaler::ScaleSelfYtoRgb()
{
  ScaleToRgb(*this, SLumaSource{Source()}, SRgbWriter{mOutputRed, mOutputGreen, mOutputBlue});
}

void CYuvtoRgbVideoScaler::ColorScaleSelfYuvtoRgb()
{
  ScaleToRgb(*this, Source(), SRgbWriter{mOutputRed, mOutputGreen, mOutputBlue});
}
