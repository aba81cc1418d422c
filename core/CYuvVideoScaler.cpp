/*
 * Runs a YUV-to-YUV frame from maps built to the size of each output plane. Colour frames first
 * try to copy whole rows and otherwise go through the shared output steps; grey-scale frames go
 * straight to the steps.
 */
#include "CYuvVideoScaler.h"

#include "TScalerSteps.h"

#include <cstring>

void CYuvVideoScaler::InitializeOutputOffset()
{
  SetYuvOutputOffsets();
}

void CYuvVideoScaler::InitializeXMaps()
{
  InitializeMap(mLumaXMap, GetInputYBytePerPixel(), GetInputYWidth(), GetOutputYWidth());
  InitializeMap(mChromaXMap, GetInputUBytePerPixel(), GetInputUWidth(), GetOutputUWidth());
}

void CYuvVideoScaler::InitializeYMaps()
{
  InitializeMap(mLumaYMap, GetInputYLineSize(), GetInputYHeight(), GetOutputYHeight());
  InitializeMap(mChromaYMap, GetInputULineSize(), GetInputUHeight(), GetOutputUHeight());
}

void CYuvVideoScaler::ColorScaleSelf()
{
  if (!CopyRows())
    TYuvOutputSteps(*this, Source()).Run(true);
}

void CYuvVideoScaler::GreyScaleScaleSelf()
{
  // Rows are not copied here, since the chroma must become the constant grey. The steps keep a
  // reference to the temporary source, so they are created and run in one expression.
  TYuvOutputSteps(*this, Source()).Run(false);
}

SYuvSource CYuvVideoScaler::Source() const
{
  return MakeYuvSource(*this, mLumaXMap, mLumaYMap, mChromaXMap, mChromaYMap);
}

// Packed 4:4:4 and 4:2:2 rows of the same format and width need no resampling across.
bool CYuvVideoScaler::CopyRows()
{
  EColorFormat colour = GetInputColor();
  bool packed = colour == colorAyuv || colour == colorUyvy || colour == colorYuy2 || colour == colorYvyu;
  if (!packed || GetOutputColor() != colour || GetOutputWidth() != GetInputWidth())
    return false;
  const unsigned char* in = GetInputYDataStart();
  unsigned char* out = GetOutputYDataStart();
  long line = GetOutputYLineSize();
  long processed = GetInputProcessingAreaLineSize();
  // The sign is dropped because memcpy takes a byte count; which input row is read comes from the
  // map.
  size_t bytes = size_t(processed < 0 ? -processed : processed);
  for (unsigned int i = 0; i < GetOutputHeight(); ++i, out += line)
    std::memcpy(out, in + mLumaYMap.Map(i), bytes);
  return true;
}
