/*
 * Chooses, configures and runs the scalers that turn one frame into another. A setter that changes
 * a value through Change throws the scalers away; the next Convert has Initialize decide on a
 * bridge, build one or two scalers by format family and copy the settings into them. Later frames
 * reuse them and supply just the frame pointers. Row orders and the rectangles written by
 * SetInputRect and SetOutputRect bypass this rebuilding.
 */
#include "CVideoConverter.h"

#include "CRgb16VideoScaler.h"
#include "CRgb16toRgbVideoScaler.h"
#include "CRgb16toYuvVideoScaler.h"
#include "CRgbVideoScaler.h"
#include "CRgbtoRgb16VideoScaler.h"
#include "CRgbtoYuvVideoScaler.h"
#include "CYuvVideoScaler.h"
#include "CYuvtoRgb16VideoScaler.h"
#include "CYuvtoRgbVideoScaler.h"
#include "UColorSpace.h"

#include <algorithm>
#include <new>

namespace {

// The order matters: BuildScaler subtracts familyRgb16 from a family to get its table index.
enum EFamily { familyNone, familyRgb16, familyRgb, familyYuv };

EFamily FamilyOf(EColorFormat colour)
{
  // Tested first, so that a 16-bit format gets its own family even if IsRgbColor accepts it too.
  if (IsRgb16Color(colour))
    return familyRgb16;
  if (IsRgbColor(colour))
    return familyRgb;
  return IsYuvLayout(colour) ? familyYuv : familyNone;
}

// Gives each scaler class a maker of one function type, so that a single table can hold them all.
template <class TScaler> CVideoScaler* New()
{
  return new (std::nothrow) TScaler;
}

} // namespace

CVideoConverter::CVideoConverter()
{
  // Later converters try again for as long as Initialize reports failure.
  if (!UColorSpace::sInitialized)
    UColorSpace::sInitialized = UColorSpace::Initialize();
}

CVideoConverter::CVideoConverter(const CVideoConverter& other)
{
  CopySettings(other);
}

CVideoConverter& CVideoConverter::operator=(const CVideoConverter& other)
{
  if (&other != this) {
    // CopySettings assigns the fields without Change, so scalers built for the old settings have
    // to be dropped here.
    Reset();
    CopySettings(other);
  }
  return *this;
}

// Leaves out the scaler and bridge pointers: each converter deletes its own, and a shared one
// would be deleted twice.
void CVideoConverter::CopySettings(const CVideoConverter& other)
{
  mOriginalWidth = other.mOriginalWidth;
  mOriginalHeight = other.mOriginalHeight;
  mInputX = other.mInputX;
  mInputY = other.mInputY;
  mInputWidth = other.mInputWidth;
  mInputHeight = other.mInputHeight;
  mInputImageWidth = other.mInputImageWidth;
  mInputImageHeight = other.mInputImageHeight;
  mTargetWidth = other.mTargetWidth;
  mTargetHeight = other.mTargetHeight;
  mOutputX = other.mOutputX;
  mOutputY = other.mOutputY;
  mOutputWidth = other.mOutputWidth;
  mOutputHeight = other.mOutputHeight;
  mOutputImageWidth = other.mOutputImageWidth;
  mOutputImageHeight = other.mOutputImageHeight;
  mInputColor = other.mInputColor;
  mOutputColor = other.mOutputColor;
  mInputTopDown = other.mInputTopDown;
  mOutputTopDown = other.mOutputTopDown;
  mFlip = other.mFlip;
}

CVideoConverter::~CVideoConverter()
{
  // In a destructor this runs CVideoConverter's own Reset, never the override of a derived class.
  Reset();
}

void CVideoConverter::Reset()
{
  delete mFirstScaler;
  delete mSecondScaler;
  delete[] mBridgeBuffer;
  // Null tells Initialize to build again and makes a repeated Reset harmless.
  mFirstScaler = nullptr;
  mSecondScaler = nullptr;
  mBridgeBuffer = nullptr;
}

void CVideoConverter::SetOriginalWidth(unsigned int width)
{
  // The rectangle goes back to the full width, so a crop has to be set after the size:
  // SetInputX(100) followed by SetOriginalWidth(640) leaves x at 0 and the width at 640.
  Change(mOriginalWidth, width);
  // The suffix matters: Change deduces one type from both arguments, and a plain 0 would be an int
  // and not compile.
  Change(mInputX, 0u);
  Change(mInputWidth, width);
}

void CVideoConverter::SetOriginalHeight(unsigned int height)
{
  Change(mOriginalHeight, height);
  Change(mInputY, 0u);
  Change(mInputHeight, height);
}

void CVideoConverter::SetTargetWidth(unsigned int width)
{
  // The output rectangle is widened to the whole target in the same way, so a narrower one has to
  // follow this call.
  Change(mTargetWidth, width);
  Change(mOutputX, 0u);
  Change(mOutputWidth, width);
}

void CVideoConverter::SetTargetHeight(unsigned int height)
{
  Change(mTargetHeight, height);
  Change(mOutputY, 0u);
  Change(mOutputHeight, height);
}

void CVideoConverter::SetInputFormat(EColorFormat colour, unsigned int width, unsigned int height)
{
  SetInputColor(colour);
  SetOriginalWidth(width);
  SetOriginalHeight(height);
}

void CVideoConverter::SetOutputFormat(EColorFormat colour, unsigned int width, unsigned int height)
{
  SetOutputColor(colour);
  SetTargetWidth(width);
  SetTargetHeight(height);
}

void CVideoConverter::SetInputRect(unsigned int x, unsigned int y, unsigned int width, unsigned int height)
{
  // Assigned without Change, so built scalers survive and keep their old rectangle until they are
  // handed the new one.
  mInputX = x;
  mInputY = y;
  mInputWidth = width;
  mInputHeight = height;
}

void CVideoConverter::SetOutputRect(unsigned int x, unsigned int y, unsigned int width, unsigned int height)
{
  mOutputX = x;
  mOutputY = y;
  mOutputWidth = width;
  mOutputHeight = height;
}

unsigned long CVideoConverter::GetBufferSize(EColorFormat colour, unsigned int width, unsigned int height)
{
  unsigned long pixels = static_cast<unsigned long>(width) * height;
  switch (colour) {
  case colorRgb555:
  case colorRgb565:
  case colorUyvy:
  case colorYuy2:
  case colorYvyu:
    return 2 * pixels;
  case colorRgb24:
    // Goes through GetLineSize so that any row padding it includes is counted.
    return static_cast<unsigned long>(UColorSpace::GetLineSize(colour, width)) * height;
  case colorRgba32:
  case colorAbgr32:
  case colorArgb32:
  case colorRgb32:
  case colorAyuv:
    return 4 * pixels;
  case colorIyuv:
  case colorYv12:
    // One full luma plane and two chroma planes of a quarter each: 320 x 240 gives 76800 * 3 / 2 =
    // 115200 bytes.
    return pixels * 3 / 2;
  case colorYvu9:
    // Each chroma plane is a sixteenth of the luma here, so 320 x 240 gives 86400 bytes.
    return pixels * 9 / 8;
  default:
    return pixels;
  }
}

unsigned long CVideoConverter::GetOutputBufferSize() const
{
  // The image size counts only when both dimensions are set; a zero in either falls back to the
  // target size.
  if (mOutputImageWidth && mOutputImageHeight)
    return GetBufferSize(mOutputColor, mOutputImageWidth, mOutputImageHeight);
  return GetBufferSize(mOutputColor, mTargetWidth, mTargetHeight);
}

CVideoScaler* CVideoConverter::BuildScaler(EColorFormat in, EColorFormat out)
{
  // Indexed by output family, then input family: RGB to YUV is factory[2][1], which makes a
  // CRgbtoYuvVideoScaler.
  static CVideoScaler* (*const factory[3][3])() = {
      // input 16-bit RGB, other RGB, YUV; rows by output family
      {New<CRgb16VideoScaler>, New<CRgbtoRgb16VideoScaler>, New<CYuvtoRgb16VideoScaler>},
      {New<CRgb16toRgbVideoScaler>, New<CRgbVideoScaler>, New<CYuvtoRgbVideoScaler>},
      {New<CRgb16toYuvVideoScaler>, New<CRgbtoYuvVideoScaler>, New<CYuvVideoScaler>},
  };
  EFamily from = FamilyOf(in), to = FamilyOf(out);
  // Without this check familyNone would index the table at -1.
  if (from == familyNone || to == familyNone)
    return nullptr;
  return factory[to - familyRgb16][from - familyRgb16]();
}

void CVideoConverter::BuildScalers(bool bridge, EColorFormat bridgeColor)
{
  if (bridge) {
    mFirstScaler = BuildScaler(mInputColor, bridgeColor);
    mSecondScaler = BuildScaler(bridgeColor, mOutputColor);
  } else {
    // The second scaler stays null, by which Convert recognises the direct path.
    mFirstScaler = BuildScaler(mInputColor, mOutputColor);
  }
}

bool CVideoConverter::NeedBridge(EColorFormat& colour, unsigned int& width, unsigned int& height)
{
  // The bridge has the output format, so the first scaler changes the colour and the second only
  // resizes.
  colour = mOutputColor;
  if (IsRgbColor(mInputColor) == IsRgbColor(mOutputColor))
    return false;
  if (mTargetWidth <= mOriginalWidth && mTargetHeight <= mOriginalHeight)
    return false;
  // Each dimension takes its own minimum: 320 x 480 scaled to 640 x 240 is bridged at 320 x 240.
  width = std::min(mOriginalWidth, mTargetWidth);
  height = std::min(mOriginalHeight, mTargetHeight);
  return true;
}

void CVideoConverter::Convert(unsigned char* in, unsigned char* out, double)
{
  // Rows are reversed only when the two orders differ; two bottom-up frames need no flip.
  mFlip = mInputTopDown != mOutputTopDown;
  Initialize();
  if (!mFirstScaler)
    return;
  // A new row order reaches the scaler at once: one converter serves pictures of
  // either order.
  mFirstScaler->SetFlip(mFlip);
  if (mSecondScaler)
    ScaleWithBridge(in, out);
  else
    ScaleWithoutBridge(in, out);
}

void CVideoConverter::Initialize()
{
  // An existing first scaler means that the set-up is done. If none could be built, the next
  // Convert tries again.
  if (mFirstScaler)
    return;
  EColorFormat colour = mOutputColor;
  unsigned int width = 0, height = 0;
  bool bridge = NeedBridge(colour, width, height);
  BuildScalers(bridge, colour);
  InitializeScalers();
  if (bridge)
    InitializeWithBridge(colour, width, height);
  else
    InitializeWithoutBridge();
}

void CVideoConverter::InitializeScalers()
{
  // Only the first scaler flips: the bridge then already has the output's row order, and a second
  // flip would undo it.
  if (mFirstScaler)
    mFirstScaler->SetFlip(mFlip);
}

void CVideoConverter::InitializeWithBridge(EColorFormat colour, unsigned int width, unsigned int height)
{
  if (!mFirstScaler || !mSecondScaler)
    return;
  // The outer ends take the settings of the real frames, the inner ends those of the bridge.
  CopyInputInfo(mFirstScaler);
  CopyOutputInfo(mSecondScaler);
  mFirstScaler->SetTargetWidth(width);
  mFirstScaler->SetTargetHeight(height);
  mFirstScaler->SetOutputColor(colour);
  mSecondScaler->SetOriginalWidth(width);
  mSecondScaler->SetOriginalHeight(height);
  mSecondScaler->SetInputColor(colour);
  mBridgeBuffer = new (std::nothrow) unsigned char[GetBufferSize(colour, width, height)];
  // The bridge stays in place until Reset, so it is connected once here and ScaleWithBridge sets
  // only the outer pointers.
  mFirstScaler->SetOutputData(mBridgeBuffer);
  mSecondScaler->SetInputData(mBridgeBuffer);
}

void CVideoConverter::InitializeWithoutBridge()
{
  CopyInputInfo(mFirstScaler);
  CopyOutputInfo(mFirstScaler);
}

void CVideoConverter::CopyInputInfo(CVideoScaler* scaler)
{
  if (!scaler)
    return;
  // The size goes before the rectangle: a size setter that resets the rectangle, as the one in
  // CVideoProcessor does, would otherwise wipe out the crop.
  scaler->SetOriginalWidth(mOriginalWidth);
  scaler->SetOriginalHeight(mOriginalHeight);
  scaler->SetInputX(mInputX);
  scaler->SetInputY(mInputY);
  scaler->SetInputWidth(mInputWidth);
  scaler->SetInputHeight(mInputHeight);
  scaler->SetInputColor(mInputColor);
  scaler->SetInputImageWidth(mInputImageWidth);
  scaler->SetInputImageHeight(mInputImageHeight);
}

void CVideoConverter::CopyOutputInfo(CVideoScaler* scaler)
{
  if (!scaler)
    return;
  scaler->SetTargetWidth(mTargetWidth);
  scaler->SetTargetHeight(mTargetHeight);
  scaler->SetOutputX(mOutputX);
  scaler->SetOutputY(mOutputY);
  scaler->SetOutputWidth(mOutputWidth);
  scaler->SetOutputHeight(mOutputHeight);
  scaler->SetOutputColor(mOutputColor);
  scaler->SetOutputImageWidth(mOutputImageWidth);
  scaler->SetOutputImageHeight(mOutputImageHeight);
}

void CVideoConverter::ScaleWithBridge(unsigned char* in, unsigned char* out)
{
  mFirstScaler->SetInputData(in);
  mSecondScaler->SetOutputData(out);
  // This order is needed because the second scaler reads what the first has written to the bridge.
  mFirstScaler->Scale();
  mSecondScaler->Scale();
}

void CVideoConverter::ScaleWithoutBridge(unsigned char* in, unsigned char* out)
{
  mFirstScaler->SetInputData(in);
  mFirstScaler->SetOutputData(out);
  mFirstScaler->Scale();
}
