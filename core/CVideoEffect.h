// In-place picture effects on a frame. Apply() prepares the effect once per geometry and
// then applies it; a change of an input setting prepares it again. Effects that work on
// luma touch only the YUV layouts that carry it (200, 201, 204, 205, 207 to 209, 1000).
#pragma once

#include "CVideoProcessor.h"
#include "CVideoScaler.h"

#include <array>

class CVideoEffect : public CVideoProcessor {
public:
  CVideoEffect() = default;
  CVideoEffect(const CVideoEffect&) = default;
  CVideoEffect& operator=(const CVideoEffect&) = default;
  ~CVideoEffect() override = default;

  void ResetFlags() override { mInitialized = false; }
  // Prepares a scaler whose grey-scale scaling produces the effect.
  virtual void SetupVideoScaler(CVideoScaler*) {}
  void Apply();

protected:
  virtual void InitializeSelf() {}
  virtual void ApplySelf() {}

private:
  bool mInitialized = false;
};

// Finds the luma samples of the frame: their step, line size and place in a pixel group.
class CGreyScaleVideoEffect : public CVideoEffect {
protected:
  void InitializeSelf() override;

  bool mHasLuma = false;
  long mLumaStep = 0;
  long mLumaLineSize = 0;
  unsigned char mLumaOffset = 0;
};

// Relief: each luma becomes the low, middle or high level by how its right neighbour
// compares with it, within the sensitivity.
class CSculptureVideoEffect : public CGreyScaleVideoEffect {
public:
  CSculptureVideoEffect() = default;
  void SetSensitivity(short sensitivity);
  short GetSensitivity() const { return mSensitivity; }

protected:
  CSculptureVideoEffect(unsigned char low, unsigned char high, unsigned char middle, short sensitivity);
  void InitializeSelf() override;
  void ApplySelf() override;

  unsigned char mLowLevel = 16;
  unsigned char mHighLevel = 239;
  unsigned char mMiddleLevel = 192;
  short mSensitivity = 16;
  std::array<std::array<unsigned char, 256>, 256> mTable{};
};

// Edges dark, flat areas light. Internal to qzcore.
class COutlineVideoEffect : public CSculptureVideoEffect {
public:
  COutlineVideoEffect() : CSculptureVideoEffect(16, 16, 239, 12) {}
};

// Sepia tones from a grey-scale scaling.
class CSepiaVideoEffect : public CVideoEffect {
public:
  void SetupVideoScaler(CVideoScaler* scaler) override;
};
