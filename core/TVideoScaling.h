// How a picture is fitted into a frame of another aspect ratio.
#pragma once

#include <cstdint>

// A fixed 32-bit type, so that any value read from a document is a valid value.
enum TVideoScaling : int32_t {
  kScaleToFit = 0,  // the whole input stretched over the whole frame
  kPanAndScan = 1,  // the input cropped to the frame's aspect ratio
  kLetterbox = 2,   // the whole input at its own aspect ratio between black bars
};
