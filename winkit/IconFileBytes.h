// The bytes of an ICO or CUR file of one 32-bit picture whose pixels a function gives as
// ARGB, top row first: how the library draws the icons and cursors of its resource table.
// A cursor's hot spot is the picture's centre.
#pragma once

#include "windows.h"

#include <cstdint>
#include <functional>
#include <vector>

std::vector<BYTE> IconFileBytes(int width, int height, const std::function<uint32_t(int x, int y)>& argb,
                                bool cursor);
