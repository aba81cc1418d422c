// The bytes of a 24-bit BMP file whose pixels a function gives, top row first: how the
// library draws the pictures of its resource table.
#pragma once

#include "windows.h"

#include <functional>
#include <vector>

std::vector<BYTE> BitmapFileBytes(int width, int height, const std::function<COLORREF(int x, int y)>& pixel);
