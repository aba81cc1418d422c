/*
 * Alters the luma of a frame in place, or tints the grey output of a scaler. Apply prepares
 * through InitializeSelf when needed and then runs ApplySelf; ResetFlags makes it prepare again.
 */
#include "CVideoEffect.h"

#include "UColorSpace.h"

void CVideoEffect::Apply()
{
  if (!GetInputData())
    return;
  if (!mInitialized) {
    InitializeSelf();
    mInitialized = true;
  }
  ApplySelf();
}

void CGreyScaleVideoEffect::InitializeSelf()
{
  mHasLuma = IsYuvLayout(GetInputColor());
  mLumaStep = GetInputYBytePerPixel();
  mLumaLineSize = GetInputYLineSize();
  int y, u, v;
  UColorSpace::GetYuvOffsets(GetInputColor(), y, u, v);
  mLumaOffset = static_cast<unsigned char>(y);
}

CSculptureVideoEffect::CSculptureVideoEffect(unsigned char low, unsigned char high, unsigned char middle,
                                             short sensitivity)
    : mLowLevel(low), mHighLevel(high), mMiddleLevel(middle), mSensitivity(sensitivity)
{
}

void CSculptureVideoEffect::SetSensitivity(short sensitivity)
{
  if (sensitivity == mSensitivity)
    return;
  mSensitivity = sensitivity;
  // The table depends on the sensitivity and has to be rebuilt before the next frame.
  ResetFlags();
}

void CSculptureVideoEffect::InitializeSelf()
{
  CGreyScaleVideoEffect::InitializeSelf();
  // Indexed by a pixel's luma, then its right neighbour's. With sensitivity 16 and luma 100,
  // neighbours below 84 give the low level, 84 to 115 the middle and 116 upwards the high one.
  for (int i = 0; i < 256; ++i)
    for (int j = 0; j < 256; ++j) {
      if (j < i - mSensitivity)
        mTable[i][j] = mLowLevel;
      else if (j < i + mSensitivity)
        mTable[i][j] = mMiddleLevel;
      else
        mTable[i][j] = mHighLevel;
    }
}

// Left to right, so that each pixel meets its right neighbour still unprocessed.
void CSculptureVideoEffect::ApplySelf()
{
  if (!mHasLuma)
    return;
  unsigned char* row = GetInputYDataStart() + mLumaOffset;
  for (unsigned int y = 0; y < GetInputHeight(); ++y, row += mLumaLineSize) {
    unsigned char* p = row;
    // The last pixel of a row has no right neighbour and keeps its value.
    for (unsigned int x = 0; x + 1 < GetInputWidth(); ++x, p += mLumaStep)
      *p = mTable[*p][p[mLumaStep]];
  }
}

void CSepiaVideoEffect::SetupVideoScaler(CVideoScaler* scaler)
{
  if (!scaler)
    return;
  // Neutral chroma is 128; less U and more V turn grey into a warm brown.
  scaler->SetGreyU(115);
  scaler->SetGreyV(151);
}
