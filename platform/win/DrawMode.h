// The mix modes behind the GDI's drawing, and the inversions drawn on a window outside its
// painting: a layer of the bits they flip, in client coordinates, laid over the window and
// its children until they are drawn again, as the screen would keep them.
#pragma once

#include "GdiObject.h"
#include "WindowObject.h"

#include <functional>

void QzApplyDrawMode(QPainter& painter, int mode);
// A window DC in an inverting mode, outside painting, draws into the window's inversion
// layer; false for any other DC or mode.
bool QzDrawInverted(HDC dc, const std::function<void(QPainter&)>& operation);
// Pattern inversion (PATINVERT) on a window DC outside painting.
bool QzInvertOverWindow(HDC dc, const QRect& area, const QBrush& brush);
// The window's layer, as large as its client area.
QImage& QzInversionLayer(HWND window);
// Shows what changed in the layer.
void QzShowInversions(HWND window, const QRect& area);
