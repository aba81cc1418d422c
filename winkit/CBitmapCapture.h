// Turns a raw frame of any colour format into a 32-bit bitmap of the same size, for display.
#pragma once

#include "CVideoConverter.h"
#include "afx.h"

class CBitmapCapture : public CVideoConverter {
public:
  CBitmapCapture() = default;

  // The caller owns the bitmap; null when no bitmap could be made. A format that no scaler
  // reads gives a black bitmap.
  CBitmap* MakeBitmap(unsigned char* frame, EColorFormat colour, unsigned short width, unsigned short height);

protected:
  // The whole frame, unscaled, into 32-bit pixels.
  void Initialize() override;
};
