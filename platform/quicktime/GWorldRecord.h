// The offscreen picture behind a GWorldPtr: its pixel map and pixel memory.
#pragma once

#include "qt_gworld.h"

#include <vector>

struct OpaqueGrafPtr {
  PixMap map{};
  PixMapPtr mapPointer = nullptr;
  std::vector<uint8_t> pixels;
};
