/*
 * Runs the shared YUV-to-RGB loop with a writer that packs each pixel into one 16-bit word.
 */
#include "CYuvtoRgb16VideoScaler.h"

#include "TScalerSteps.h"

void CYuvtoRgb16VideoScaler::ScaleSelfYtoRgb()
{
  ScaleToRgb(*this, SLumaSource{Source()}, SRgb16Writer{GetOutputColor() == colorRgb555});
}

void CYuvtoRgb16VideoScaler::ColorScaleSelfYuvtoRgb()
{
  ScaleToRgb(*this, Source(), SRgb16Writer{GetOutputColor() == colorRgb555});
}
