// The mix modes behind the GDI's drawing, and the inversions drawn on a window outside its
// painting, which each paint of the window applies last.
#pragma once

#include "GdiObject.h"
#include "WindowObject.h"

#include <functional>

void QzApplyDrawMode(QPainter& painter, int mode);
// A window DC in an inverting mode, outside painting, draws into the window's inversion
// layer; false for any other DC or mode.
bool QzDrawInverted(HDC dc, const std::function<void(QPainter&)>& operation);
void QzPaintInversions(HWND window, QWidget* widget);
