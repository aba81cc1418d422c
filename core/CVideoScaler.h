// A frame operation with an output frame: its size, the rectangle that receives the
// picture, its format and buffer. Scale() builds the resampling maps once per geometry,
// paints the border outside the rectangle black once per output buffer, and then runs
// the subclass's scaling step. Every scaler resamples by nearest neighbour; its maps hold
// offsets from the plane starts, which are taken afresh each frame, so that a new input
// buffer needs no rebuilding.
#pragma once

#include "CResizeMap.h"
#include "CVideoProcessor.h"

class CVideoScaler : public CVideoProcessor {
public:
  CVideoScaler() = default;
  // A copy builds its own maps and paints its border at its first Scale.
  CVideoScaler(const CVideoScaler& other);
  CVideoScaler& operator=(const CVideoScaler& other);
  ~CVideoScaler() override = default;

  void SetInputData(unsigned char* data) override;
  void ResetFlags() override;
  virtual void Scale();

  void SetTargetWidth(unsigned int width);
  void SetTargetHeight(unsigned int height);
  void SetOutputX(unsigned int x) { Change(mOutputX, AdjustOutputX(x)); }
  void SetOutputY(unsigned int y) { Change(mOutputY, y); }
  void SetOutputWidth(unsigned int width) { Change(mOutputWidth, width); }
  void SetOutputHeight(unsigned int height) { Change(mOutputHeight, height); }
  void SetOutputImageWidth(unsigned int width) { Change(mOutputImageWidth, width); }
  void SetOutputImageHeight(unsigned int height) { Change(mOutputImageHeight, height); }
  void SetOutputColor(EColorFormat colour);
  void SetOutputData(unsigned char* data);

  unsigned int GetTargetWidth() const { return mTargetWidth; }
  unsigned int GetTargetHeight() const { return mTargetHeight; }
  unsigned int GetOutputX() const { return mOutputX; }
  unsigned int GetOutputY() const { return mOutputY; }
  unsigned int GetOutputWidth() const { return mOutputWidth; }
  unsigned int GetOutputHeight() const { return mOutputHeight; }
  unsigned int GetOutputImageWidth() const { return mOutputImageWidth; }
  unsigned int GetOutputImageHeight() const { return mOutputImageHeight; }
  unsigned char GetOutputYOffset() const { return mOutputYOffset; }
  unsigned char GetOutputUOffset() const { return mOutputUOffset; }
  unsigned char GetOutputVOffset() const { return mOutputVOffset; }
  EColorFormat GetOutputColor() const { return mOutputColor; }
  unsigned char* GetOutputData() const { return mOutputData; }
  bool IsInitialized() const { return mInitialized; }
  bool IsBlackened() const { return mBlackened; }

  long GetOutputBytePerPixel() const { return BytePerPixel(mOutputColor); }
  long GetOutputLineSize() const;
  unsigned char* GetOutputDataStart() const;
  unsigned char* GetOutputLine(unsigned int i) const { return mOutputData + long(i) * GetOutputLineSize(); }

  unsigned int GetOutputYWidth() const { return mOutputWidth; }
  unsigned int GetOutputUWidth() const { return OutputPlanes().chromaWidth; }
  unsigned int GetOutputVWidth() const { return OutputPlanes().chromaWidth; }
  unsigned int GetOutputYHeight() const { return mOutputHeight; }
  unsigned int GetOutputUHeight() const { return OutputPlanes().chromaHeight; }
  unsigned int GetOutputVHeight() const { return OutputPlanes().chromaHeight; }
  long GetOutputYBytePerPixel() const { return OutputPlanes().lumaStep; }
  long GetOutputUBytePerPixel() const { return OutputPlanes().chromaStep; }
  long GetOutputVBytePerPixel() const { return OutputPlanes().chromaStep; }
  long GetOutputYLineSize() const { return OutputPlanes().lumaLine; }
  long GetOutputULineSize() const { return OutputPlanes().chromaLine; }
  long GetOutputVLineSize() const { return OutputPlanes().chromaLine; }
  unsigned char* GetOutputYDataStart() const;
  unsigned char* GetOutputUDataStart() const;
  unsigned char* GetOutputVDataStart() const;
  unsigned char* GetOutputYLine(unsigned int i) const;
  unsigned char* GetOutputULine(unsigned int i) const;
  unsigned char* GetOutputVLine(unsigned int i) const;

protected:
  virtual void Initialize();
  virtual void InitializeInputOffset() {}
  virtual void InitializeOutputOffset() {}
  virtual void InitializeTempData() {}
  virtual void InitializeXMaps() = 0;
  virtual void InitializeYMaps() = 0;
  virtual void Black();
  virtual void BlackRect(unsigned int x, unsigned int y, unsigned int width, unsigned int height);
  virtual void ScaleSelf();
  virtual void ColorScaleSelf() = 0;
  virtual void GreyScaleScaleSelf() { ColorScaleSelf(); }

  static unsigned int AdjustOutputX(unsigned int x) { return x & ~1u; }
  // The YUV-output scalers place their samples, and the border painter its black, at
  // the output format's sample positions.
  void SetYuvOutputOffsets();
  // Builds one map: gap, input length and output length.
  static void InitializeMap(CResizeMap& map, long gap, unsigned int inputLength, unsigned int outputLength);
  // The maps of a packed input read pixel by pixel onto the output rectangle.
  void InitializePixelXMap(CResizeMap& map) const;
  void InitializePixelYMap(CResizeMap& map) const;

private:
  SPlanes OutputPlanes() const;
  unsigned int OutputImageWidth() const { return mOutputImageWidth ? mOutputImageWidth : mTargetWidth; }
  unsigned int OutputImageHeight() const { return mOutputImageHeight ? mOutputImageHeight : mTargetHeight; }
  unsigned char* OutputChromaLine(long plane, unsigned int row) const;

  unsigned int mTargetWidth = 0;
  unsigned int mTargetHeight = 0;
  unsigned int mOutputX = 0;
  unsigned int mOutputY = 0;
  unsigned int mOutputWidth = 0;
  unsigned int mOutputHeight = 0;
  unsigned int mOutputImageWidth = 0;
  unsigned int mOutputImageHeight = 0;
  unsigned char mOutputYOffset = 0;
  unsigned char mOutputUOffset = 0;
  unsigned char mOutputVOffset = 0;
  EColorFormat mOutputColor = colorNone;
  unsigned char* mOutputData = nullptr;
  bool mInitialized = false;
  bool mBlackened = false;
};
