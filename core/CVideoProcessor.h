// The input side of every frame operation: the frame's size, the rectangle that is read,
// its format, its buffer and whether it is read bottom-up, and where each plane and row
// of it lies in memory. Geometry is 32-bit so that photos of 10000 pixels a side fit.
#pragma once

#include "EColorFormat.h"

class CVideoProcessor {
public:
  CVideoProcessor() = default;
  CVideoProcessor(const CVideoProcessor&) = default;
  CVideoProcessor& operator=(const CVideoProcessor&) = default;
  virtual ~CVideoProcessor() = default;

  virtual void SetInputData(unsigned char* data) { mInputData = data; }
  // Called after every change of the input geometry; derived classes drop what they
  // built from it.
  virtual void ResetFlags() {}

  void SetOriginalWidth(unsigned int width);
  void SetOriginalHeight(unsigned int height);
  void SetInputX(unsigned int x) { Change(mInputX, x); }
  void SetInputY(unsigned int y) { Change(mInputY, y); }
  void SetInputWidth(unsigned int width) { Change(mInputWidth, width); }
  void SetInputHeight(unsigned int height) { Change(mInputHeight, height); }
  void SetInputImageWidth(unsigned int width) { Change(mInputImageWidth, width); }
  void SetInputImageHeight(unsigned int height) { Change(mInputImageHeight, height); }
  void SetInputColor(EColorFormat colour) { Change(mInputColor, colour); }
  void SetFlip(bool flip) { Change(mFlip, flip); }
  void SetColor(bool colour) { mColor = colour; }
  void SetGreyU(unsigned char u) { mGreyU = u; }
  void SetGreyV(unsigned char v) { mGreyV = v; }

  unsigned char GetGreyU() const { return mGreyU; }
  unsigned char GetGreyV() const { return mGreyV; }
  unsigned int GetOriginalWidth() const { return mOriginalWidth; }
  unsigned int GetOriginalHeight() const { return mOriginalHeight; }
  unsigned int GetInputX() const { return mInputX; }
  unsigned int GetInputY() const { return mInputY; }
  unsigned int GetInputWidth() const { return mInputWidth; }
  unsigned int GetInputHeight() const { return mInputHeight; }
  unsigned int GetInputImageWidth() const { return mInputImageWidth; }
  unsigned int GetInputImageHeight() const { return mInputImageHeight; }
  EColorFormat GetInputColor() const { return mInputColor; }
  unsigned char* GetInputData() const { return mInputData; }
  bool GetFlip() const { return mFlip; }
  bool GetColor() const { return mColor; }

  int GetSign() const { return mFlip ? -1 : 1; }
  long AddSign(long v) const { return mFlip ? -v : v; }

  long GetInputBytePerPixel() const { return BytePerPixel(mInputColor); }
  long GetInputLineSize() const;
  long GetInputProcessingAreaLineSize() const;
  unsigned char* GetInputDataStart() const;

  unsigned int GetInputYWidth() const { return mInputWidth; }
  unsigned int GetInputUWidth() const { return InputPlanes().chromaWidth; }
  unsigned int GetInputVWidth() const { return InputPlanes().chromaWidth; }
  unsigned int GetInputYHeight() const { return mInputHeight; }
  unsigned int GetInputUHeight() const { return InputPlanes().chromaHeight; }
  unsigned int GetInputVHeight() const { return InputPlanes().chromaHeight; }
  long GetInputYBytePerPixel() const { return InputPlanes().lumaStep; }
  long GetInputUBytePerPixel() const { return InputPlanes().chromaStep; }
  long GetInputVBytePerPixel() const { return InputPlanes().chromaStep; }
  long GetInputYLineSize() const { return AddSign(InputPlanes().lumaLine); }
  long GetInputULineSize() const { return AddSign(InputPlanes().chromaLine); }
  long GetInputVLineSize() const { return AddSign(InputPlanes().chromaLine); }
  unsigned char* GetInputYDataStart() const;
  unsigned char* GetInputUDataStart() const;
  unsigned char* GetInputVDataStart() const;

protected:
  // Where the planes of one frame lie: steps, chroma plane size, unsigned line sizes,
  // and for planar formats the offsets of the U and V planes and the chroma subsampling.
  struct SPlanes {
    long lumaStep = 4, chromaStep = 4;
    unsigned int chromaWidth = 0, chromaHeight = 0;
    long lumaLine = 0, chromaLine = 0;
    long uPlane = 0, vPlane = 0;
    unsigned int subsampling = 0;
  };
  // The chroma width of formats no scaler converts differs between the two sides.
  static SPlanes GetPlanes(EColorFormat colour, unsigned int width, unsigned int height, unsigned int imageWidth,
                           unsigned int imageHeight, bool outputSide);
  // Offset of the first sample of the plane at (x, y) from the row or plane start; the
  // packed formats share one plane.
  static long GetLumaColumn(EColorFormat colour, unsigned int x);
  static long GetChromaColumn(EColorFormat colour, unsigned int x);
  static long BytePerPixel(EColorFormat colour);

  template <class T> void Change(T& field, T value)
  {
    if (field == value)
      return;
    field = value;
    ResetFlags();
  }

private:
  SPlanes InputPlanes() const;
  unsigned int InputImageWidth() const { return mInputImageWidth ? mInputImageWidth : mOriginalWidth; }
  unsigned char* InputChromaStart(long plane, unsigned char* grey) const;

  unsigned char mGreyU = 128;
  unsigned char mGreyV = 128;
  unsigned int mOriginalWidth = 0;
  unsigned int mOriginalHeight = 0;
  unsigned int mInputX = 0;
  unsigned int mInputY = 0;
  unsigned int mInputWidth = 0;
  unsigned int mInputHeight = 0;
  unsigned int mInputImageWidth = 0;
  unsigned int mInputImageHeight = 0;
  EColorFormat mInputColor = colorNone;
  unsigned char* mInputData = nullptr;
  bool mFlip = false;
  bool mColor = true;
};
