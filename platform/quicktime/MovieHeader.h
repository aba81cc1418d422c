// The movie header's own time scale, which the demuxer does not report.
#pragma once

#include "qt_types.h"

#include <string>

// 0 when the file holds no movie header.
TimeScale ReadMovieTimeScale(const std::string& path);
