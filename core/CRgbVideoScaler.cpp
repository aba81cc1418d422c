/*
 * Reorders 8-bit RGB channels pixel by pixel through one pair of position maps. The Initialize
 * methods fill the channel offsets, line sizes and maps that ColorScaleSelf reads, so they have to
 * run before it.
 */
#include "CRgbVideoScaler.h"

#include "TScalerSteps.h"
#include "UColorSpace.h"

#include <cstring>

void CRgbVideoScaler::InitializeInputOffset()
{
  UColorSpace::GetRgbOffsets(GetInputColor(), mInputRed, mInputGreen, mInputBlue);
}

void CRgbVideoScaler::InitializeOutputOffset()
{
  UColorSpace::GetRgbOffsets(GetOutputColor(), mOutputRed, mOutputGreen, mOutputBlue);
}

void CRgbVideoScaler::InitializeTempData()
{
  mInputBytePerPixel = GetInputBytePerPixel();
  mInputLineSize = GetInputLineSize();
  mOutputBytePerPixel = GetOutputBytePerPixel();
  mOutputLineSize = GetOutputLineSize();
}

void CRgbVideoScaler::InitializeXMaps()
{
  InitializePixelXMap(mXMap);
}

void CRgbVideoScaler::InitializeYMaps()
{
  InitializePixelYMap(mYMap);
}

void CRgbVideoScaler::ColorScaleSelf()
{
  const unsigned char* in = GetInputDataStart();
  // The heights may still differ here, so mYMap goes on choosing the input row for each output
  // row.
  if (GetOutputColor() == GetInputColor() && GetOutputWidth() == GetInputWidth()) {
    unsigned char* out = GetOutputDataStart();
    // Counts the pixels of the area, not the line size, which is negative for a flipped input.
    size_t bytes = size_t(GetInputWidth()) * size_t(mInputBytePerPixel);
    for (unsigned int i = 0; i < GetOutputHeight(); ++i, out += mOutputLineSize)
      std::memcpy(out, in + mYMap.Map(i), bytes);
    return;
  }
  ScaleToRgb(*this, SRgbSource{in, mXMap, mYMap, mInputRed, mInputGreen, mInputBlue},
             SRgbWriter{mOutputRed, mOutputGreen, mOutputBlue});
}
