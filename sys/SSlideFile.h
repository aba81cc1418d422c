// One slide as the slide show feeder keeps it; a plain record, copied byte for byte.
#pragma once

#include "windows.h"

struct SSlideFile {
  char path[MAX_PATH]; // zero-terminated
  double duration;     // seconds the slide is shown
  double aspectRatio;  // width / height to show the picture at; 0: the picture's own
};
