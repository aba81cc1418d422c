// The settings of a transparent overlay over a frame: the overlay picture's format,
// size and data, and the colour that shows the frame through it.
#pragma once

#include "CVideoProcessor.h"

// Adds the description of an overlay picture to the frame settings inherited from CVideoProcessor.
// Format and sizes are set through Change, while the transparent colour and the data pointer are
// plain assignments.
class CVideoOverlay : public CVideoProcessor {
public:
  CVideoOverlay() = default;
  CVideoOverlay(const CVideoOverlay&) = default;
  CVideoOverlay& operator=(const CVideoOverlay&) = default;
  ~CVideoOverlay() override = default;

  // CVideoProcessor calls this when the original size or its rectangle changes, which marks
  // earlier preparation as outdated.
  void ResetFlags() override { mInitialized = false; }

  void SetOverlayColor(EColorFormat colour) { Change(mOverlayColor, colour); }
  void SetOverlayWidth(unsigned int width) { Change(mOverlayWidth, width); }
  void SetOverlayHeight(unsigned int height) { Change(mOverlayHeight, height); }
  void SetOverlayImageWidth(unsigned int width) { Change(mOverlayImageWidth, width); }
  void SetOverlayImageHeight(unsigned int height) { Change(mOverlayImageHeight, height); }
  // The three colour parts leave mInitialized alone, so they can differ from frame to frame.
  void SetTransperantR(unsigned char red) { mTransperantR = red; }
  void SetTransperantG(unsigned char green) { mTransperantG = green; }
  void SetTransperantB(unsigned char blue) { mTransperantB = blue; }
  // Keeps the pointer without copying the pixels, so the caller's buffer has to outlive its use
  // here.
  void SetOverlayData(unsigned char* data) { mOverlayData = data; }

  EColorFormat GetOverlayColor() const { return mOverlayColor; }
  unsigned int GetOverlayWidth() const { return mOverlayWidth; }
  unsigned int GetOverlayHeight() const { return mOverlayHeight; }
  unsigned int GetOverlayImageWidth() const { return mOverlayImageWidth; }
  unsigned int GetOverlayImageHeight() const { return mOverlayImageHeight; }
  // Widened from the stored byte, so the result lies between 0 and 255.
  unsigned short GetTransperantR() const { return mTransperantR; }
  unsigned short GetTransperantG() const { return mTransperantG; }
  unsigned short GetTransperantB() const { return mTransperantB; }
  unsigned char* GetOverlayData() const { return mOverlayData; }
  bool IsInitialized() const { return mInitialized; }

private:
  EColorFormat mOverlayColor = colorNone;
  unsigned int mOverlayWidth = 0;
  unsigned int mOverlayHeight = 0;
  unsigned int mOverlayImageWidth = 0;
  unsigned int mOverlayImageHeight = 0;
  // Three zeros make black the transparent colour until another is set.
  unsigned char mTransperantR = 0;
  unsigned char mTransperantG = 0;
  unsigned char mTransperantB = 0;
  // Not owned: the destructor frees nothing, and a copied overlay points at the same pixels.
  unsigned char* mOverlayData = nullptr;
  bool mInitialized = false;
};
