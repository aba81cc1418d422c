// A picture loader that turns every picture into a 32-bit RGB frame, stored bottom-up:
// every picture that loads becomes colour format 107. The pixels belong to the loader
// and stay valid until Detach, the next Load or destruction.
#pragma once

#include "CBitmapLoader.h"
#include "CDcBitmap.h"

class CDcBitmapLoader : public CBitmapLoader, public CDcBitmap {
public:
  CDcBitmapLoader() = default;
  ~CDcBitmapLoader() override;

  bool Load(const char* path) override;
  void Detach() override;
  HBITMAP GetBitmap() override { return CDcBitmap::GetBitmap(); }
  EColorFormat GetColor() override { return colorRgb32; }
  unsigned char* GetData() override { return GetBuffer(); }
};
