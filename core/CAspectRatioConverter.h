// Places a picture of one displayed aspect ratio (width over height) into a frame of
// another: the part of the input that pan and scan keeps, the part of the output that
// letterbox fills, and the input and output rectangles that make a region of interest
// fill the output.
#pragma once

#include "CArea.h"

class CAspectRatioConverter {
public:
  CAspectRatioConverter() = default;
  CAspectRatioConverter(const CAspectRatioConverter&) = default;
  CAspectRatioConverter& operator=(const CAspectRatioConverter&) = default;
  virtual ~CAspectRatioConverter() = default;

  // A ratio that is not finite or not above 0 (a picture of height 0) counts as 4:3.
  void SetOriginalRect(double aspect, unsigned int width, unsigned int height);
  void SetTargetRect(double aspect, unsigned int width, unsigned int height);

  // Each returns false, leaving the areas as they were, when the original or the target
  // width is 0.
  bool GetPanScanInputRect(CArea& area) const;
  bool GetLetterBoxOutputRect(CArea& area) const;
  bool GetInclusiveIoRect(const CArea& area, CArea& input, CArea& output) const;

  static double ValidAspectRatio(double aspect);

private:
  double mOriginalAspectRatio = 4.0 / 3.0;
  double mTargetAspectRatio = 4.0 / 3.0;
  unsigned int mOriginalWidth = 0;
  unsigned int mOriginalHeight = 0;
  unsigned int mTargetWidth = 0;
  unsigned int mTargetHeight = 0;
};
