// Converts and scales one frame of any format and size into a frame of another. One
// scaler does the work, or, when the frame grows across the RGB/YUV boundary, two joined
// by an intermediate frame (the bridge), so that the colour conversion runs on the
// smaller picture. Scalers and bridge are built at the first Convert after a change.
#pragma once

#include "CVideoScaler.h"

class CVideoConverter {
public:
  CVideoConverter();
  // A copy takes every setting and builds its own scalers.
  CVideoConverter(const CVideoConverter& other);
  CVideoConverter& operator=(const CVideoConverter& other);
  virtual ~CVideoConverter();

  virtual void Reset();
  // Converts in into out, which holds GetOutputBufferSize() bytes; without a scaler for
  // the pair of formats the output is left as it was. The time is for derived classes.
  virtual void Convert(unsigned char* in, unsigned char* out, double time);

  void SetOriginalWidth(unsigned int width);
  void SetOriginalHeight(unsigned int height);
  void SetTargetWidth(unsigned int width);
  void SetTargetHeight(unsigned int height);
  void SetInputX(unsigned int x) { Change(mInputX, x); }
  void SetInputY(unsigned int y) { Change(mInputY, y); }
  void SetInputWidth(unsigned int width) { Change(mInputWidth, width); }
  void SetInputHeight(unsigned int height) { Change(mInputHeight, height); }
  void SetInputImageWidth(unsigned int width) { Change(mInputImageWidth, width); }
  void SetInputImageHeight(unsigned int height) { Change(mInputImageHeight, height); }
  void SetOutputX(unsigned int x) { Change(mOutputX, x); }
  void SetOutputY(unsigned int y) { Change(mOutputY, y); }
  void SetOutputWidth(unsigned int width) { Change(mOutputWidth, width); }
  void SetOutputHeight(unsigned int height) { Change(mOutputHeight, height); }
  void SetOutputImageWidth(unsigned int width) { Change(mOutputImageWidth, width); }
  void SetOutputImageHeight(unsigned int height) { Change(mOutputImageHeight, height); }
  void SetInputColor(EColorFormat colour) { Change(mInputColor, colour); }
  void SetOutputColor(EColorFormat colour) { Change(mOutputColor, colour); }
  void SetInputFormat(EColorFormat colour, unsigned int width, unsigned int height);
  void SetOutputFormat(EColorFormat colour, unsigned int width, unsigned int height);
  // Row orders take effect at the next Convert.
  void SetInputTopDown(bool topDown) { mInputTopDown = topDown; }
  void SetOutputTopDown(bool topDown) { mOutputTopDown = topDown; }
  void SetFlip(bool flip) { mFlip = flip; }

  unsigned int GetOriginalWidth() const { return mOriginalWidth; }
  unsigned int GetOriginalHeight() const { return mOriginalHeight; }
  unsigned int GetInputX() const { return mInputX; }
  unsigned int GetInputY() const { return mInputY; }
  unsigned int GetInputWidth() const { return mInputWidth; }
  unsigned int GetInputHeight() const { return mInputHeight; }
  unsigned int GetInputImageWidth() const { return mInputImageWidth; }
  unsigned int GetInputImageHeight() const { return mInputImageHeight; }
  unsigned int GetTargetWidth() const { return mTargetWidth; }
  unsigned int GetTargetHeight() const { return mTargetHeight; }
  unsigned int GetOutputX() const { return mOutputX; }
  unsigned int GetOutputY() const { return mOutputY; }
  unsigned int GetOutputWidth() const { return mOutputWidth; }
  unsigned int GetOutputHeight() const { return mOutputHeight; }
  unsigned int GetOutputImageWidth() const { return mOutputImageWidth; }
  unsigned int GetOutputImageHeight() const { return mOutputImageHeight; }
  EColorFormat GetInputColor() const { return mInputColor; }
  EColorFormat GetOutputColor() const { return mOutputColor; }
  bool GetInputTopDown() const { return mInputTopDown; }
  bool GetOutputTopDown() const { return mOutputTopDown; }
  bool GetFlip() const { return mFlip; }
  CVideoScaler* GetFirstScaler() const { return mFirstScaler; }
  CVideoScaler* GetSecondScaler() const { return mSecondScaler; }

  static unsigned long GetBufferSize(EColorFormat colour, unsigned int width, unsigned int height);
  unsigned long GetOutputBufferSize() const;

  // The scaler for a pair of formats, owned by the caller; null for a format that no
  // scaler converts (0, 100, 202, 203, 206 and unknown values) or when memory runs out.
  static CVideoScaler* BuildScaler(EColorFormat in, EColorFormat out);
  void BuildScalers(bool bridge, EColorFormat bridgeColor);

  // Whether the frame needs a bridge, and its format and size: exactly one side is RGB
  // and the frame grows in at least one dimension.
  virtual bool NeedBridge(EColorFormat& colour, unsigned int& width, unsigned int& height);

protected:
  virtual void Initialize();
  virtual void InitializeScalers();
  virtual void InitializeWithBridge(EColorFormat colour, unsigned int width, unsigned int height);
  virtual void InitializeWithoutBridge();
  virtual void CopyInputInfo(CVideoScaler* scaler);
  virtual void CopyOutputInfo(CVideoScaler* scaler);
  virtual void ScaleWithBridge(unsigned char* in, unsigned char* out);
  virtual void ScaleWithoutBridge(unsigned char* in, unsigned char* out);

  // The rectangles, written by the aspect-ratio fitting before each frame without a Reset.
  void SetInputRect(unsigned int x, unsigned int y, unsigned int width, unsigned int height);
  void SetOutputRect(unsigned int x, unsigned int y, unsigned int width, unsigned int height);

private:
  template <class T> void Change(T& field, T value)
  {
    if (field == value)
      return;
    field = value;
    Reset();
  }
  void CopySettings(const CVideoConverter& other);

  unsigned int mOriginalWidth = 0;
  unsigned int mOriginalHeight = 0;
  unsigned int mInputX = 0;
  unsigned int mInputY = 0;
  unsigned int mInputWidth = 0;
  unsigned int mInputHeight = 0;
  unsigned int mInputImageWidth = 0;
  unsigned int mInputImageHeight = 0;
  unsigned int mTargetWidth = 320;
  unsigned int mTargetHeight = 240;
  unsigned int mOutputX = 0;
  unsigned int mOutputY = 0;
  unsigned int mOutputWidth = 320;
  unsigned int mOutputHeight = 240;
  unsigned int mOutputImageWidth = 0;
  unsigned int mOutputImageHeight = 0;
  EColorFormat mInputColor = colorNone;
  EColorFormat mOutputColor = colorNone;
  bool mInputTopDown = true;
  bool mOutputTopDown = true;
  bool mFlip = false;
  CVideoScaler* mFirstScaler = nullptr;
  CVideoScaler* mSecondScaler = nullptr;
  unsigned char* mBridgeBuffer = nullptr;
};
