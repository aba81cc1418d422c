/*
 * Chooses between a plain copy and two bit conversions by comparing the input and output formats.
 * All routes find their rows through mYMap, so the maps must be built before ColorScaleSelf runs.
 */
#include "CRgb16VideoScaler.h"

#include "TScalerSteps.h"

#include <cstring>

namespace {

template <class TTransform> struct SWordWriter {
  TTransform transform;
  void operator()(unsigned char* p, uint16_t word) const { WriteWord(p, transform(word)); }
};

// Deduces the transform's type, since a lambda's type cannot be written out.
template <class TTransform> SWordWriter<TTransform> MakeWordWriter(TTransform transform)
{
  return SWordWriter<TTransform>{transform};
}

} // namespace

void CRgb16VideoScaler::InitializeXMaps()
{
  InitializePixelXMap(mXMap);
}

void CRgb16VideoScaler::InitializeYMaps()
{
  InitializePixelYMap(mYMap);
}

void CRgb16VideoScaler::ColorScaleSelf()
{
  if (GetInputColor() == GetOutputColor())
    ColorScaleSelfRgb16Copy();
  else if (GetInputColor() == colorRgb555)
    ColorScaleSelfRgb555toRgb565();
  else
    ColorScaleSelfRgb565toRgb555();
}

void CRgb16VideoScaler::ColorScaleSelfRgb16Copy()
{
  // With equal widths whole rows can be copied without mXMap; mYMap still picks the input row, so
  // the heights may differ.
  if (GetOutputWidth() != GetInputWidth()) {
    ScaleToRgb(*this, SWordSource{GetInputDataStart(), mXMap, mYMap},
               MakeWordWriter([](uint16_t word) { return word; }));
    return;
  }
  const unsigned char* in = GetInputDataStart();
  unsigned char* out = GetOutputDataStart();
  size_t bytes = 2 * size_t(GetInputWidth());
  for (unsigned int i = 0; i < GetOutputHeight(); ++i, out += GetOutputLineSize())
    std::memcpy(out, in + mYMap.Map(i), bytes);
}

// Red and green move up one bit; the new lowest green bit is 0.
void CRgb16VideoScaler::ColorScaleSelfRgb555toRgb565()
{
  // White 0x7FFF becomes 0xFFDF. A set bit 15 in the input is cut off by the cast.
  ScaleToRgb(*this, SWordSource{GetInputDataStart(), mXMap, mYMap},
             MakeWordWriter([](uint16_t w) { return uint16_t(((w >> 5) << 6) | (w & 0x1F)); }));
}

// Red moves down one bit, green drops its lowest bit, bit 15 is 0.
void CRgb16VideoScaler::ColorScaleSelfRgb565toRgb555()
{
  // The mask also clears the dropped green bit, which would otherwise land in the top bit of blue.
  // 0xFFFF becomes 0x7FFF.
  ScaleToRgb(*this, SWordSource{GetInputDataStart(), mXMap, mYMap},
             MakeWordWriter([](uint16_t w) { return uint16_t(((w >> 1) & 0x7FE0) | (w & 0x1F)); }));
}
