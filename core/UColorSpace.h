// Fixed-point colour arithmetic of ITU-R BT.601 studio range (luma 16 to 235, chroma 16
// to 240 around 128) through lookup tables, and the row and image sizes of the formats.
// U is Cb and V is Cr throughout.
#pragma once

#include "EColorFormat.h"

#include <cstdint>

class UColorSpace {
public:
  UColorSpace& operator=(const UColorSpace&) { return *this; }

  static bool Initialize();

  // Indexes the table itself: sCliping would be reloaded after every byte store.
  static unsigned char Limit(long x) { return sClipingTable[x + 384]; }

  static unsigned char RGBtoY(unsigned char r, unsigned char g, unsigned char b)
  {
    return Limit((sRedCy[r] + sGreenCy[g] + sBlueCy[b] + 4096) >> 8);
  }
  static unsigned char RGBtoCb(unsigned char r, unsigned char g, unsigned char b)
  {
    return Limit((sRedCb[r] + sGreenCb[g] + sBlueCb[b] + 32768) >> 8);
  }
  static unsigned char RGBtoCr(unsigned char r, unsigned char g, unsigned char b)
  {
    return Limit((sRedCr[r] + sGreenCr[g] + sBlueCr[b] + 32768) >> 8);
  }
  // The rounding term before the shift by 7 makes luma 235 full white.
  static unsigned char YCbCrtoR(unsigned char y, unsigned char, unsigned char cr)
  {
    return Limit((sY[y] + sCrRed[cr] + kRound) >> 7);
  }
  static unsigned char YCbCrtoG(unsigned char y, unsigned char cb, unsigned char cr)
  {
    return Limit((sY[y] + sCrGreen[cr] + sCbGreen[cb] + kRound) >> 7);
  }
  static unsigned char YCbCrtoB(unsigned char y, unsigned char cb, unsigned char)
  {
    return Limit((sY[y] + sCbBlue[cb] + kRound) >> 7);
  }

  static void RGBtoYCbCr(unsigned char* rgb, unsigned char* y, unsigned char* cb, unsigned char* cr);
  static void RGBtoYCbCr(unsigned char* rgb, unsigned short* y, unsigned short* cb, unsigned short* cr);
  // In place over 4-byte pixels: bytes 0, 1, 2 become Y, Cb, Cr; byte 3 is untouched.
  static void RGBtoYCbCr(unsigned char* data, unsigned long pixelsPerRow, unsigned long rows);
  static void YCbCrtoRGB(unsigned char* y, unsigned char* cb, unsigned char* cr, unsigned char* rgb);
  static void YCbCrtoRGB(unsigned char* data, unsigned long pixelsPerRow, unsigned long rows);
  // Two pixels sharing one chroma pair, written 4 bytes apart.
  static void YCbCrtoRGB2(unsigned char* y, unsigned char* cb, unsigned char* cr, unsigned char* rgb);

  static unsigned char GreytoColor(unsigned char y) { return sGrey[y]; }

  static uint16_t MakeRgb555(unsigned char r, unsigned char g, unsigned char b)
  {
    return uint16_t(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
  }
  static uint16_t MakeRgb565(unsigned char r, unsigned char g, unsigned char b)
  {
    return uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
  }

  static unsigned char RGB16toR(uint16_t word, uint16_t mask, uint8_t shift) { return (word & mask) >> shift; }
  static unsigned char RGB16toG(uint16_t word, uint16_t mask, uint8_t shift) { return (word & mask) >> shift; }
  static unsigned char RGB16toB(uint16_t word, uint16_t mask, uint8_t shift) { return (word & mask) << shift; }
  static unsigned char RGB555toR(uint16_t w) { return RGB16toR(w, sRGB555RMask, sRGB555RShift); }
  static unsigned char RGB555toG(uint16_t w) { return RGB16toG(w, sRGB555GMask, sRGB555GShift); }
  static unsigned char RGB555toB(uint16_t w) { return RGB16toB(w, sRGB555BMask, sRGB555BShift); }
  static unsigned char RGB565toR(uint16_t w) { return RGB16toR(w, sRGB565RMask, sRGB565RShift); }
  static unsigned char RGB565toG(uint16_t w) { return RGB16toG(w, sRGB565GMask, sRGB565GShift); }
  static unsigned char RGB565toB(uint16_t w) { return RGB16toB(w, sRGB565BMask, sRGB565BShift); }

  static unsigned char RGB16toY(uint16_t w, uint16_t rMask, uint8_t rShift, uint16_t gMask, uint8_t gShift,
                                uint16_t bMask, uint8_t bShift);
  static unsigned char RGB16toCb(uint16_t w, uint16_t rMask, uint8_t rShift, uint16_t gMask, uint8_t gShift,
                                 uint16_t bMask, uint8_t bShift);
  static unsigned char RGB16toCr(uint16_t w, uint16_t rMask, uint8_t rShift, uint16_t gMask, uint8_t gShift,
                                 uint16_t bMask, uint8_t bShift);
  static unsigned char RGB555toY(uint16_t w);
  static unsigned char RGB555toCb(uint16_t w);
  static unsigned char RGB555toCr(uint16_t w);
  static unsigned char RGB565toY(uint16_t w);
  static unsigned char RGB565toCb(uint16_t w);
  static unsigned char RGB565toCr(uint16_t w);

  // Bytes per row as the scalers lay rows out (planar formats address their planes
  // through the processor instead).
  static long GetLineSize(EColorFormat colour, unsigned long width);
  static long GetImageSize(unsigned short bitsPerPixel, unsigned long width, unsigned long height);

  // Byte positions of red, green and blue in a pixel of 103 to 107; false otherwise.
  static bool GetRgbOffsets(EColorFormat colour, int& red, int& green, int& blue);
  // Byte positions of Y, U and V inside a pixel group; 0, 0, 0 for planar formats.
  static void GetYuvOffsets(EColorFormat colour, int& y, int& u, int& v);

  static int32_t sRedCy[256], sGreenCy[256], sBlueCy[256];
  static int32_t sRedCb[256], sGreenCb[256], sBlueCb[256];
  static int32_t sRedCr[256], sGreenCr[256], sBlueCr[256];
  static int32_t sY[256];
  static int32_t sCrRed[256], sCrGreen[256], sCbGreen[256], sCbBlue[256];
  static unsigned char sClipingTable[1024];
  static unsigned char* sCliping;
  static unsigned char sGrey[256];

  static const uint16_t sRGB555RMask = 0x7C00, sRGB555GMask = 0x03E0, sRGB555BMask = 0x001F;
  static const uint8_t sRGB555RShift = 7, sRGB555GShift = 2, sRGB555BShift = 3;
  static const uint16_t sRGB565RMask = 0xF800, sRGB565GMask = 0x07E0, sRGB565BMask = 0x001F;
  static const uint8_t sRGB565RShift = 8, sRGB565GShift = 3, sRGB565BShift = 3;

  static bool sInitialized;

private:
  static const int32_t kRound = 64;
};
