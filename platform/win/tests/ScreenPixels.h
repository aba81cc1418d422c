// What a real screen shows in a rectangle, for tests that check what was painted there.
#pragma once

#include "windows.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <map>

// The screen's pixels in a rectangle of screen coordinates.
inline QImage ScreenPixels(const RECT& rect)
{
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top)
      .toImage();
}

// The pixels that differ from the picture's most frequent colour: what is painted on the
// background.
inline int PaintedPixels(const QImage& picture)
{
  std::map<QRgb, int> colours;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      ++colours[picture.pixel(x, y)];
  int most = 0;
  for (const auto& [colour, count] : colours)
    most = std::max(most, count);
  return picture.width() * picture.height() - most;
}
