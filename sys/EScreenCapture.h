// What a screen grab takes. Stored as a 32-bit long; the type is fixed at 32 bits so
// that any value read from a document is a valid value.
#pragma once

#include <cstdint>

enum EScreenCapture : int32_t {
  kCaptureScreen = 0,
  kCaptureRectangle = 100,
  kCaptureWindow = 101,
  // A rectangle of the capture size centred on the cursor.
  kCaptureFollowCursor = 102,
};
