// Run-length encoding of 8-bit palettised frames (the DIB RLE8 compression): every frame is
// reduced to one fixed palette with ordered dithering and coded whole, bottom row first.
#pragma once

#include "streams.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <vector>

class CRle8Encoder {
public:
  static constexpr int kPaletteSize = 256;

  CRle8Encoder() = default;
  ~CRle8Encoder();
  CRle8Encoder(const CRle8Encoder&) = delete;
  CRle8Encoder& operator=(const CRle8Encoder&) = delete;

  // The palette every frame is written in, as it goes after the bitmap header.
  static const RGBQUAD* Palette();

  bool Open(LONG width, LONG height);
  void Close();
  bool IsOpen() const { return m_pFrame != nullptr; }
  // The frame to convert a picture into (packed BGR, top row first) before Encode.
  AVFrame* Frame();
  // Codes the frame; each is a key frame.
  bool Encode(std::vector<BYTE>* packet);
  // The largest coded frame: one run of one pixel for every pixel, and the row ends.
  static LONG LargestFrame(LONG width, LONG height);

private:
  AVFrame* m_pFrame = nullptr;
  std::vector<BYTE> m_Row;
};
