/*
 * Works out where the pixels of an input frame lie in memory. GetPlanes describes a colour layout
 * by its steps, line sizes and plane offsets, and the start methods combine this with the
 * rectangle and the flip state to find the first byte of packed, luma, U or V data. Changes of the
 * original size reset the rectangle and call ResetFlags, so that derived classes prepare again.
 */
#include "CVideoProcessor.h"

#include "UColorSpace.h"

void CVideoProcessor::SetOriginalWidth(unsigned int width)
{
  // An equal width alone is not enough to skip: with a crop in place the call still restores the
  // full width.
  if (width == mOriginalWidth && mInputX == 0 && mInputWidth == width)
    return;
  mOriginalWidth = width;
  mInputX = 0;
  mInputWidth = width;
  ResetFlags();
}

void CVideoProcessor::SetOriginalHeight(unsigned int height)
{
  if (height == mOriginalHeight && mInputY == 0 && mInputHeight == height)
    return;
  mOriginalHeight = height;
  mInputY = 0;
  mInputHeight = height;
  ResetFlags();
}

long CVideoProcessor::BytePerPixel(EColorFormat colour)
{
  switch (colour) {
  case color8Bit:
    return 1;
  case colorRgb555:
  case colorRgb565:
    return 2;
  case colorRgb24:
    return 3;
  default:
    return 4;
  }
}

long CVideoProcessor::GetInputLineSize() const
{
  // Based on the image width, so this is the step from row to row; the processing area variant
  // measures only the rectangle.
  return AddSign(UColorSpace::GetLineSize(mInputColor, InputImageWidth()));
}

long CVideoProcessor::GetInputProcessingAreaLineSize() const
{
  return AddSign(UColorSpace::GetLineSize(mInputColor, mInputWidth));
}

// With the negative line size of a flipped input, row y counted from the top of the
// picture lies original height - 1 - y rows from the start of the buffer.
unsigned char* CVideoProcessor::GetInputDataStart() const
{
  // Flipped, with height 240 and y 10, row is -229, and times the negative line size it lands 229
  // rows into the buffer. The casts keep the subtraction signed.
  long row = mFlip ? long(mInputY) - long(mOriginalHeight) + 1 : long(mInputY);
  return mInputData + row * GetInputLineSize() + GetInputBytePerPixel() * long(mInputX);
}

CVideoProcessor::SPlanes CVideoProcessor::GetPlanes(EColorFormat colour, unsigned int width, unsigned int height,
                                                    unsigned int imageWidth, unsigned int imageHeight,
                                                    bool outputSide)
{
  SPlanes p;
  long line = long(imageWidth);
  long planeSize = line * long(imageHeight);
  switch (colour) {
  case colorAyuv:
    p.chromaWidth = width;
    p.chromaHeight = height;
    p.lumaLine = p.chromaLine = 4 * line;
    break;
  case colorUyvy:
  case colorYuy2:
  case colorYvyu:
    p.lumaStep = 2;
    // Two neighbouring pixels share one U and one V, so 320 pixels have 160 chroma samples.
    p.chromaWidth = width / 2;
    p.chromaHeight = height;
    p.lumaLine = p.chromaLine = 2 * line;
    break;
  case colorIyuv:
  case colorYv12:
  case colorYvu9:
    p.subsampling = colour == colorYvu9 ? 4 : 2;
    p.lumaStep = p.chromaStep = 1;
    p.chromaWidth = width / p.subsampling;
    p.chromaHeight = height / p.subsampling;
    p.lumaLine = line;
    p.chromaLine = line / p.subsampling;
    // Both planes start behind the luma, then one moves on by a chroma plane: at 320 x 240,
    // colorIyuv has U at 76800 and V at 96000, and colorYv12 has them the other way round.
    p.uPlane = p.vPlane = planeSize;
    (colour == colorIyuv ? p.vPlane : p.uPlane) += planeSize / (p.subsampling * p.subsampling);
    break;
  case colorLuma:
    p.lumaStep = 1;
    // A step of zero holds the reader on the single grey byte that InputChromaStart returns for
    // this format.
    p.chromaStep = 0;
    p.lumaLine = line;
    break;
  default:
    p.chromaWidth = outputSide ? width / 2 : width;
    p.chromaHeight = height;
    p.lumaLine = p.chromaLine = 2 * line;
    break;
  }
  return p;
}

long CVideoProcessor::GetLumaColumn(EColorFormat colour, unsigned int x)
{
  switch (colour) {
  case colorUyvy:
  case colorYuy2:
  case colorYvyu:
    return 2 * long(x);
  case colorIyuv:
  case colorYv12:
  case colorYvu9:
  case colorLuma:
    return long(x);
  default:
    return 4 * long(x);
  }
}

long CVideoProcessor::GetChromaColumn(EColorFormat colour, unsigned int x)
{
  switch (colour) {
  case colorUyvy:
  case colorYuy2:
  case colorYvyu:
    // Dividing first takes an odd column to the start of its pair: x = 5 gives 8, as x = 4 does.
    return 4 * long(x / 2);
  case colorIyuv:
  case colorYv12:
    return long(x / 2);
  case colorYvu9:
    return long(x / 4);
  default:
    return 4 * long(x);
  }
}

CVideoProcessor::SPlanes CVideoProcessor::InputPlanes() const
{
  return GetPlanes(mInputColor, mInputWidth, mInputHeight, InputImageWidth(), mOriginalHeight, false);
}

unsigned char* CVideoProcessor::GetInputYDataStart() const
{
  long row = mFlip ? long(mInputY) - long(mOriginalHeight) + 1 : long(mInputY);
  return mInputData + row * GetInputYLineSize() + GetLumaColumn(mInputColor, mInputX);
}

unsigned char* CVideoProcessor::InputChromaStart(long plane, unsigned char* grey) const
{
  if (mInputColor == colorLuma)
    return grey;
  SPlanes p = InputPlanes();
  // Without subsampling, chroma shares its rows with luma, so only the column offset is exchanged.
  if (!p.subsampling)
    return GetInputYDataStart() - GetLumaColumn(mInputColor, mInputX) + GetChromaColumn(mInputColor, mInputX);
  // The row is counted from the start of the buffer and then reduced: flipped, with height 240, y
  // 10 and subsampling 2, it is 229 / 2 = 114.
  long fromTop = long(mFlip ? (mOriginalHeight - mInputY - 1) : mInputY) / long(p.subsampling);
  return mInputData + plane + fromTop * p.chromaLine + GetChromaColumn(mInputColor, mInputX);
}

unsigned char* CVideoProcessor::GetInputUDataStart() const
{
  // The cast only fits the shared return type; for luma-only input, writing through the result
  // would change mGreyU itself.
  return InputChromaStart(InputPlanes().uPlane, const_cast<unsigned char*>(&mGreyU));
}

unsigned char* CVideoProcessor::GetInputVDataStart() const
{
  return InputChromaStart(InputPlanes().vPlane, const_cast<unsigned char*>(&mGreyV));
}
