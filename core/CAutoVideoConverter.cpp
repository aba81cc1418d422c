/*
 * Chooses the input and output rectangles of a frame from the scaling mode and the two ratios,
 * then leaves the rest to CVideoConverter. The setters call Reset only when a value changes.
 * Initialize runs ScaleToOutput before the base's Initialize, and each mode sets both rectangles,
 * so neither is left over from another mode.
 */
#include "CAutoVideoConverter.h"

#include "CAspectRatioConverter.h"

namespace {

// Built afresh for each call from the current sizes and ratios, so no second copy can go stale.
CAspectRatioConverter MakeAspectRatioConverter(const CAutoVideoConverter& c)
{
  CAspectRatioConverter converter;
  converter.SetOriginalRect(c.GetInputAspectRatio(), c.GetOriginalWidth(), c.GetOriginalHeight());
  converter.SetTargetRect(c.GetOutputAspectRatio(), c.GetTargetWidth(), c.GetTargetHeight());
  return converter;
}

} // namespace

void CAutoVideoConverter::SetVideoScaling(TVideoScaling scaling)
{
  if (scaling == mVideoScaling)
    return;
  mVideoScaling = scaling;
  Reset();
}

void CAutoVideoConverter::SetInputAspectRatio(double aspect)
{
  // NaN never compares equal, so setting it resets every time.
  if (aspect == mInputAspectRatio)
    return;
  mInputAspectRatio = aspect;
  Reset();
}

void CAutoVideoConverter::SetOutputAspectRatio(double aspect)
{
  if (aspect == mOutputAspectRatio)
    return;
  mOutputAspectRatio = aspect;
  Reset();
}

void CAutoVideoConverter::Initialize()
{
  ScaleToOutput();
  CVideoConverter::Initialize();
}

void CAutoVideoConverter::ScaleToOutput()
{
  double in = CAspectRatioConverter::ValidAspectRatio(mInputAspectRatio);
  double out = CAspectRatioConverter::ValidAspectRatio(mOutputAspectRatio);
  // Compares the validated ratios: an input of 0 counts as equal to an output of 4:3, and the
  // whole picture then fills the whole frame.
  if (mVideoScaling == kScaleToFit || in == out)
    ScaleToOutputScaleToFit();
  else if (mVideoScaling == kPanAndScan)
    ScaleToOutputPanScan();
  else
    ScaleToOutputLetterBox();
}

void CAutoVideoConverter::ScaleToOutputScaleToFit()
{
  SetInputRect(0, 0, GetOriginalWidth(), GetOriginalHeight());
  SetOutputRect(0, 0, GetTargetWidth(), GetTargetHeight());
}

// The area is taken whatever the answer: an empty input leaves an empty rectangle and
// only the black border is drawn.
void CAutoVideoConverter::ScaleToOutputPanScan()
{
  CArea area;
  MakeAspectRatioConverter(*this).GetPanScanInputRect(area);
  SetOutputRect(0, 0, GetTargetWidth(), GetTargetHeight());
  SetInputRect(area.GetLeft(), area.GetTop(), area.GetWidth(), area.GetHeight());
}

void CAutoVideoConverter::ScaleToOutputLetterBox()
{
  CArea area;
  MakeAspectRatioConverter(*this).GetLetterBoxOutputRect(area);
  SetInputRect(0, 0, GetOriginalWidth(), GetOriginalHeight());
  SetOutputRect(area.GetLeft(), area.GetTop(), area.GetWidth(), area.GetHeight());
}
