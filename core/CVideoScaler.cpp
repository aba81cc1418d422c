/*
 * Takes a frame from the input buffer to the output buffer and works out where each output row and
 * plane lies. Two flags carry state between calls: geometry and format changes clear both, a new
 * buffer clears only the border flag, and Scale redoes whatever is cleared before it runs the
 * subclass's step. The target size has to be set before the output rectangle, because setting it
 * makes the rectangle span the frame again. Buffers are borrowed and not freed here.
 */
#include "CVideoScaler.h"

#include "UColorSpace.h"

#include <algorithm>
#include <cstring>

CVideoScaler::CVideoScaler(const CVideoScaler& other) : CVideoProcessor(other)
{
  *this = other;
}

CVideoScaler& CVideoScaler::operator=(const CVideoScaler& other)
{
  if (&other == this)
    return *this;
  // This copies the input fields without going through the setters, so ResetFlags does not run and
  // both flags are cleared by hand below.
  CVideoProcessor::operator=(other);
  mTargetWidth = other.mTargetWidth;
  mTargetHeight = other.mTargetHeight;
  mOutputX = other.mOutputX;
  mOutputY = other.mOutputY;
  mOutputWidth = other.mOutputWidth;
  mOutputHeight = other.mOutputHeight;
  mOutputImageWidth = other.mOutputImageWidth;
  mOutputImageHeight = other.mOutputImageHeight;
  mOutputYOffset = other.mOutputYOffset;
  mOutputUOffset = other.mOutputUOffset;
  mOutputVOffset = other.mOutputVOffset;
  mOutputColor = other.mOutputColor;
  mOutputData = other.mOutputData;
  mInitialized = false;
  mBlackened = false;
  return *this;
}

void CVideoScaler::SetInputData(unsigned char* data)
{
  if (data == GetInputData())
    return;
  CVideoProcessor::SetInputData(data);
  mBlackened = false;
}

void CVideoScaler::SetOutputData(unsigned char* data)
{
  if (data == mOutputData)
    return;
  mOutputData = data;
  mBlackened = false;
}

void CVideoScaler::ResetFlags()
{
  // The base class's input setters also arrive here, through the virtual call in Change.
  mInitialized = false;
  mBlackened = false;
}

void CVideoScaler::SetTargetWidth(unsigned int width)
{
  // The rectangle is compared too, so repeating the same width still undoes an earlier SetOutputX
  // or SetOutputWidth.
  if (width == mTargetWidth && mOutputX == 0 && mOutputWidth == width)
    return;
  mTargetWidth = width;
  mOutputX = 0;
  mOutputWidth = width;
  ResetFlags();
}

void CVideoScaler::SetTargetHeight(unsigned int height)
{
  if (height == mTargetHeight && mOutputY == 0 && mOutputHeight == height)
    return;
  mTargetHeight = height;
  mOutputY = 0;
  mOutputHeight = height;
  ResetFlags();
}

void CVideoScaler::SetOutputColor(EColorFormat colour)
{
  Change(mOutputColor, colour);
}

void CVideoScaler::SetYuvOutputOffsets()
{
  int y, u, v;
  UColorSpace::GetYuvOffsets(mOutputColor, y, u, v);
  mOutputYOffset = static_cast<unsigned char>(y);
  mOutputUOffset = static_cast<unsigned char>(u);
  mOutputVOffset = static_cast<unsigned char>(v);
}

void CVideoScaler::InitializeMap(CResizeMap& map, long gap, unsigned int inputLength, unsigned int outputLength)
{
  map.SetGap(gap);
  map.SetInputLength(inputLength);
  map.SetOutputLength(outputLength);
  map.Initialize();
}

void CVideoScaler::InitializePixelXMap(CResizeMap& map) const
{
  InitializeMap(map, GetInputBytePerPixel(), GetInputWidth(), mOutputWidth);
}

void CVideoScaler::InitializePixelYMap(CResizeMap& map) const
{
  InitializeMap(map, GetInputLineSize(), GetInputHeight(), mOutputHeight);
}

void CVideoScaler::Scale()
{
  if (!GetInputData())
    return;
  // Initialize comes before Black because the border painter needs the sample offsets that a
  // YUV-output subclass sets there; with all three still 0, luma and chroma would land on the same
  // byte.
  if (!mInitialized) {
    Initialize();
    mInitialized = true;
  }
  if (!mOutputData)
    return;
  if (!mBlackened) {
    Black();
    mBlackened = true;
  }
  // An empty input rectangle has no sample to read: its picture is black.
  if (!GetInputWidth() || !GetInputHeight())
    BlackRect(mOutputX, mOutputY, mOutputWidth, mOutputHeight);
  else
    ScaleSelf();
}

void CVideoScaler::Initialize()
{
  InitializeInputOffset();
  InitializeOutputOffset();
  InitializeTempData();
  InitializeXMaps();
  InitializeYMaps();
}

void CVideoScaler::ScaleSelf()
{
  // SetColor clears no flag, so both steps must work from the same maps.
  if (GetColor())
    ColorScaleSelf();
  else
    GreyScaleScaleSelf();
}

// The bars are worked out signed, so that a rectangle leaving the frame gives empty bars
// instead of wrapping.
void CVideoScaler::Black()
{
  long tw = mTargetWidth, th = mTargetHeight;
  long x = mOutputX, y = mOutputY, w = mOutputWidth, h = mOutputHeight;
  auto bar = [this](long bx, long by, long bw, long bh) {
    if (bw > 0 && bh > 0)
      BlackRect(unsigned(bx), unsigned(by), unsigned(bw), unsigned(bh));
  };
  // For a 320x240 target with a 240x180 rectangle at (40, 30), the bars are 320x30 at rows 0 and
  // 210, and 40x180 at columns 0 and 280.
  bar(0, 0, tw, y);
  bar(0, y + h, tw, th - y - h);
  bar(0, y, x, h);
  bar(x + w, y, tw - x - w, h);
}

void CVideoScaler::BlackRect(unsigned int x, unsigned int y, unsigned int width, unsigned int height)
{
  // Tested before the subtractions below, which would otherwise wrap around in unsigned
  // arithmetic.
  if (x >= mTargetWidth || y >= mTargetHeight)
    return;
  width = std::min(width, mTargetWidth - x);
  height = std::min(height, mTargetHeight - y);
  unsigned int endY = y + height;
  switch (mOutputColor) {
  case colorRgb555:
  case colorRgb565:
  case colorRgb24:
  case colorRgba32:
  case colorAbgr32:
  case colorArgb32:
  case colorRgb32: {
    long bpp = GetOutputBytePerPixel();
    for (unsigned int r = y; r < endY; ++r)
      std::memset(GetOutputLine(r) + bpp * x, 0, size_t(bpp * width));
    break;
  }
  case colorAyuv:
    for (unsigned int r = y; r < endY; ++r) {
      unsigned char* p = GetOutputYLine(r) + 4 * long(x);
      for (unsigned int c = 0; c < width; ++c, p += 4) {
        p[0] = 0;
        // In video-range YUV, black is luma 16 with both chroma samples at the neutral 128.
        p[mOutputYOffset] = 16;
        p[mOutputUOffset] = 128;
        p[mOutputVOffset] = 128;
      }
    }
    break;
  case colorUyvy:
  case colorYuy2:
  case colorYvyu: {
    // Whole groups only: a group that would reach past the row is left out.
    unsigned int first = x / 2;
    // Odd edges widen to whole two-pixel groups: x 11 and width 4 give groups 5 to 7, which are
    // pixels 10 to 15. Scale paints the border before the picture, so a picture pixel touched here
    // can still be overwritten.
    unsigned int end = std::min((x + width + 1) / 2, unsigned(GetOutputYLineSize() / 4));
    for (unsigned int r = y; r < endY; ++r) {
      unsigned char* row = GetOutputYLine(r);
      for (unsigned int g = first; g < end; ++g) {
        unsigned char* p = row + 4 * long(g);
        p[mOutputYOffset] = 16;
        p[mOutputYOffset + 2] = 16;
        p[mOutputUOffset] = 128;
        p[mOutputVOffset] = 128;
      }
    }
    break;
  }
  case colorIyuv:
  case colorYv12:
  case colorYvu9: {
    // Luma samples per chroma sample along each axis: with 2, luma rows 8 to 13 use chroma rows 4
    // to 6.
    unsigned int sub = mOutputColor == colorYvu9 ? 4 : 2;
    for (unsigned int r = y; r < endY; ++r)
      std::memset(GetOutputYLine(r) + x, 16, width);
    for (unsigned int r = y / sub; r < endY / sub; ++r) {
      std::memset(GetOutputULine(r) + x / sub, 128, width / sub);
      std::memset(GetOutputVLine(r) + x / sub, 128, width / sub);
    }
    break;
  }
  case colorLuma:
    for (unsigned int r = y; r < endY; ++r)
      std::memset(GetOutputYLine(r) + x, 16, width);
    break;
  // Other formats have no painter here, and the buffer keeps its contents.
  default:
    break;
  }
}

long CVideoScaler::GetOutputLineSize() const
{
  return UColorSpace::GetLineSize(mOutputColor, OutputImageWidth());
}

unsigned char* CVideoScaler::GetOutputDataStart() const
{
  return mOutputData + long(mOutputY) * GetOutputLineSize() + GetOutputBytePerPixel() * long(mOutputX);
}

CVideoProcessor::SPlanes CVideoScaler::OutputPlanes() const
{
  return GetPlanes(mOutputColor, mOutputWidth, mOutputHeight, OutputImageWidth(), OutputImageHeight(), true);
}

unsigned char* CVideoScaler::GetOutputYDataStart() const
{
  return GetOutputYLine(mOutputY) + GetLumaColumn(mOutputColor, mOutputX);
}

unsigned char* CVideoScaler::OutputChromaLine(long plane, unsigned int row) const
{
  SPlanes p = OutputPlanes();
  // Packed formats have no subsampling value: their chroma lies in the same rows as the luma, so
  // no plane offset applies.
  if (!p.subsampling)
    return mOutputData + long(row) * p.chromaLine;
  return mOutputData + plane + long(row) * p.chromaLine;
}

unsigned char* CVideoScaler::GetOutputUDataStart() const
{
  SPlanes p = OutputPlanes();
  // The rectangle starts at a luma row, so planar chroma divides it: row 30 becomes 15 with
  // subsampling 2, and 7 with 4. The test also keeps 0 from becoming the divisor.
  unsigned int row = p.subsampling ? mOutputY / p.subsampling : mOutputY;
  return OutputChromaLine(p.uPlane, row) + GetChromaColumn(mOutputColor, mOutputX);
}

unsigned char* CVideoScaler::GetOutputVDataStart() const
{
  SPlanes p = OutputPlanes();
  unsigned int row = p.subsampling ? mOutputY / p.subsampling : mOutputY;
  return OutputChromaLine(p.vPlane, row) + GetChromaColumn(mOutputColor, mOutputX);
}

unsigned char* CVideoScaler::GetOutputYLine(unsigned int i) const
{
  // Output line sizes carry no flip sign, unlike the input's; flipping happens on the input side
  // alone.
  return mOutputData + long(i) * GetOutputYLineSize();
}

unsigned char* CVideoScaler::GetOutputULine(unsigned int i) const
{
  // For the planar formats i counts chroma rows, not luma rows.
  return OutputChromaLine(OutputPlanes().uPlane, i);
}

unsigned char* CVideoScaler::GetOutputVLine(unsigned int i) const
{
  return OutputChromaLine(OutputPlanes().vPlane, i);
}
