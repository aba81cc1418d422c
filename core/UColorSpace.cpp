/*
 * Converts pixels between RGB and YCbCr by adding up table entries, shifting the sum down and
 * clamping it through a lookup. Initialize fills the tables, and the conversions depend on that
 * having run, since they do not check it. The block versions call the single-pixel ones, and the
 * 16-bit versions first widen a word's fields to bytes. The remaining methods describe pixel
 * layouts: row and image sizes, and the byte offsets of the components.
 */
#include "UColorSpace.h"

int32_t UColorSpace::sRedCy[256], UColorSpace::sGreenCy[256], UColorSpace::sBlueCy[256];
int32_t UColorSpace::sRedCb[256], UColorSpace::sGreenCb[256], UColorSpace::sBlueCb[256];
int32_t UColorSpace::sRedCr[256], UColorSpace::sGreenCr[256], UColorSpace::sBlueCr[256];
int32_t UColorSpace::sY[256];
int32_t UColorSpace::sCrRed[256], UColorSpace::sCrGreen[256], UColorSpace::sCbGreen[256], UColorSpace::sCbBlue[256];
unsigned char UColorSpace::sClipingTable[1024];
unsigned char* UColorSpace::sCliping = UColorSpace::sClipingTable + 384;
unsigned char UColorSpace::sGrey[256];

// Filled when qzcore loads; the tables live in this file, so they exist by then.
bool UColorSpace::sInitialized = UColorSpace::Initialize();

// Has no guard, because a repeated call just writes the same values again.
bool UColorSpace::Initialize()
{
  // Covers each sum the conversions can form. The widest is blue, from -277 (luma 0, Cb 0) to 534
  // (both 255), so Limit needs no range check.
  for (int x = -384; x < 640; ++x)
    sCliping[x] = static_cast<unsigned char>(x < 0 ? 0 : x > 255 ? 255 : x);
  for (int32_t i = 0; i < 256; ++i) {
    // Weights in 256ths. The luma weights add up to 220, so white gives (255 * 220 + 4096) >> 8 =
    // 235. Each chroma set adds up to 0, which puts greys at exactly 128.
    sRedCy[i] = i * 66;
    sGreenCy[i] = i * 129;
    sBlueCy[i] = i * 25;
    sRedCb[i] = i * -38;
    sGreenCb[i] = i * -74;
    sBlueCb[i] = i * 112;
    sRedCr[i] = i * 112;
    sGreenCr[i] = i * -94;
    sBlueCr[i] = i * -18;
    // Weights in 128ths, with the offsets of 16 and 128 already taken off.
    sY[i] = (i - 16) * 149;
    sCrRed[i] = (i - 128) * 204;
    sCrGreen[i] = (i - 128) * -104;
    sCbGreen[i] = (i - 128) * -50;
    sCbBlue[i] = (i - 128) * 258;
  }
  // Needs sY and the clipping table filled first. Chroma 128 contributes nothing, so this equals a
  // full conversion of a grey pixel: luma 126 gives 128.
  for (int i = 0; i < 256; ++i)
    sGrey[i] = Limit((sY[i] + kRound) >> 7);
  return true;
}

// The components are read before any result is written, so that it works in place.
void UColorSpace::RGBtoYCbCr(unsigned char* rgb, unsigned char* y, unsigned char* cb, unsigned char* cr)
{
  unsigned char r = rgb[0], g = rgb[1], b = rgb[2];
  *y = RGBtoY(r, g, b);
  *cb = RGBtoCb(r, g, b);
  *cr = RGBtoCr(r, g, b);
}

// The results keep their 8-bit range; only the storage is wider.
void UColorSpace::RGBtoYCbCr(unsigned char* rgb, unsigned short* y, unsigned short* cb, unsigned short* cr)
{
  unsigned char r = rgb[0], g = rgb[1], b = rgb[2];
  *y = RGBtoY(r, g, b);
  *cb = RGBtoCb(r, g, b);
  *cr = RGBtoCr(r, g, b);
}

void UColorSpace::RGBtoYCbCr(unsigned char* data, unsigned long pixelsPerRow, unsigned long rows)
{
  // Steps over rows as one run, so they must follow each other without padding.
  for (unsigned long n = pixelsPerRow * rows; n > 0; --n, data += 4)
    RGBtoYCbCr(data, data, data + 1, data + 2);
}

void UColorSpace::YCbCrtoRGB(unsigned char* y, unsigned char* cb, unsigned char* cr, unsigned char* rgb)
{
  // Copied first because rgb may be the same memory as y, as in the block version below.
  unsigned char luma = *y, u = *cb, v = *cr;
  rgb[0] = YCbCrtoR(luma, u, v);
  rgb[1] = YCbCrtoG(luma, u, v);
  rgb[2] = YCbCrtoB(luma, u, v);
}

void UColorSpace::YCbCrtoRGB(unsigned char* data, unsigned long pixelsPerRow, unsigned long rows)
{
  for (unsigned long n = pixelsPerRow * rows; n > 0; --n, data += 4)
    YCbCrtoRGB(data, data + 1, data + 2, data);
}

// The second call reads cb and cr after the first has written, so rgb must not overlap the inputs.
// The two lumas are adjacent bytes.
void UColorSpace::YCbCrtoRGB2(unsigned char* y, unsigned char* cb, unsigned char* cr, unsigned char* rgb)
{
  YCbCrtoRGB(y, cb, cr, rgb);
  YCbCrtoRGB(y + 1, cb, cr, rgb + 4);
}

// The shifts must leave each field at the top of its byte, and the low bits stay zero. White in
// 565 becomes 248, 252, 248, so its luma is 231, not 235.
unsigned char UColorSpace::RGB16toY(uint16_t w, uint16_t rMask, uint8_t rShift, uint16_t gMask, uint8_t gShift,
                                    uint16_t bMask, uint8_t bShift)
{
  return RGBtoY(RGB16toR(w, rMask, rShift), RGB16toG(w, gMask, gShift), RGB16toB(w, bMask, bShift));
}

unsigned char UColorSpace::RGB16toCb(uint16_t w, uint16_t rMask, uint8_t rShift, uint16_t gMask, uint8_t gShift,
                                     uint16_t bMask, uint8_t bShift)
{
  return RGBtoCb(RGB16toR(w, rMask, rShift), RGB16toG(w, gMask, gShift), RGB16toB(w, bMask, bShift));
}

unsigned char UColorSpace::RGB16toCr(uint16_t w, uint16_t rMask, uint8_t rShift, uint16_t gMask, uint8_t gShift,
                                     uint16_t bMask, uint8_t bShift)
{
  return RGBtoCr(RGB16toR(w, rMask, rShift), RGB16toG(w, gMask, gShift), RGB16toB(w, bMask, bShift));
}

unsigned char UColorSpace::RGB555toY(uint16_t w)
{
  return RGBtoY(RGB555toR(w), RGB555toG(w), RGB555toB(w));
}

unsigned char UColorSpace::RGB555toCb(uint16_t w)
{
  return RGBtoCb(RGB555toR(w), RGB555toG(w), RGB555toB(w));
}

unsigned char UColorSpace::RGB555toCr(uint16_t w)
{
  return RGBtoCr(RGB555toR(w), RGB555toG(w), RGB555toB(w));
}

unsigned char UColorSpace::RGB565toY(uint16_t w)
{
  return RGBtoY(RGB565toR(w), RGB565toG(w), RGB565toB(w));
}

// Green keeps six bits against five for red and blue, so white comes out at 126 instead of 128.
unsigned char UColorSpace::RGB565toCb(uint16_t w)
{
  return RGBtoCb(RGB565toR(w), RGB565toG(w), RGB565toB(w));
}

unsigned char UColorSpace::RGB565toCr(uint16_t w)
{
  return RGBtoCr(RGB565toR(w), RGB565toG(w), RGB565toB(w));
}

long UColorSpace::GetLineSize(EColorFormat colour, unsigned long width)
{
  switch (colour) {
  case colorRgb555:
  case colorRgb565:
  case colorUyvy:
  case colorYuy2:
  case colorYvyu:
    return long(2 * width);
  case colorRgb24:
    // Rounds up to a multiple of 4: width 5 needs 15 bytes and gets 16.
    return long((3 * width + 3) & ~3ul);
  default:
    return long(4 * width);
  }
}

long UColorSpace::GetImageSize(unsigned short bitsPerPixel, unsigned long width, unsigned long height)
{
  // For planar formats this is an average over the planes: 12 bits at 320 by 240 gives 480 * 240 =
  // 115200 bytes.
  unsigned long row = (bitsPerPixel * width) >> 3;
  if (bitsPerPixel == 24)
    row = (row + 3) & ~3ul;
  return long(row * height);
}

bool UColorSpace::GetRgbOffsets(EColorFormat colour, int& red, int& green, int& blue)
{
  switch (colour) {
  case colorRgb24:
  case colorArgb32:
  case colorRgb32:
    red = 2, green = 1, blue = 0;
    return true;
  case colorRgba32:
    red = 0, green = 1, blue = 2;
    return true;
  case colorAbgr32:
    red = 3, green = 2, blue = 1;
    return true;
  default:
    return false;
  }
}

// For the packed 4:2:2 formats y is the first luma of the pair; the second lies two bytes further
// on.
void UColorSpace::GetYuvOffsets(EColorFormat colour, int& y, int& u, int& v)
{
  switch (colour) {
  case colorAyuv:
    y = 1, u = 2, v = 3;
    break;
  case colorUyvy:
    y = 1, u = 0, v = 2;
    break;
  case colorYuy2:
    y = 0, u = 1, v = 3;
    break;
  case colorYvyu:
    y = 0, u = 3, v = 1;
    break;
  default:
    y = u = v = 0;
    break;
  }
}
