// The frame a video is fitted into, and how.
#pragma once

#include "TVideoScaling.h"

struct SVideoFit {
  unsigned short width = 0;
  unsigned short height = 0;
  double inputAspectRatio = 4.0 / 3.0;
  double outputAspectRatio = 16.0 / 9.0;
  TVideoScaling scaling = kScaleToFit;
};
