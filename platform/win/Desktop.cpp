/*
 * Draws focus outlines and finds the window under a point of the screen. DrawFocusRect goes by the
 * kind of device context: the X11 desktop, a window's painter or a memory context's bitmap. The
 * outline inverts what it covers, so drawing it a second time removes it.
 */
#include "GdiObject.h"
#include "WindowObject.h"
#include "X11Desktop.h"
#include "win_desktop.h"

#include <QApplication>

namespace {

void InvertOutline(QPainter& painter, const RECT& rect)
{
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  // XOR with white flips every colour bit, and a pen of width 0 stays one pixel wide under any
  // scaling.
  painter.setPen(QPen(Qt::white, 0));
  painter.setBrush(Qt::NoBrush);
  // A one-pixel outline covers one pixel more than the size given, hence the - 1: 0 to 10 touches
  // pixels 0 to 9.
  painter.drawRect(rect.left, rect.top, rect.right - rect.left - 1, rect.bottom - rect.top - 1);
}

} // namespace

BOOL DrawFocusRect(HDC dc, const RECT* rect)
{
  if (!dc || !rect || rect->right <= rect->left || rect->bottom <= rect->top)
    return FALSE;
  switch (dc->kind) {
  case HDC__::kDisplay: {
    X11Desktop* desktop = X11Desktop::Get();
    return desktop && desktop->InvertOutline(*rect);
  }
  case HDC__::kWindow:
    if (!dc->painter)
      return FALSE;
    dc->painter->save();
    InvertOutline(*dc->painter, *rect);
    dc->painter->restore();
    return TRUE;
  case HDC__::kMemory: {
    HBITMAP bitmap = dc->state.bitmap;
    if (!bitmap || bitmap->stock)
      return FALSE;
    QImage picture = bitmap->Picture(QRect(0, 0, bitmap->width, bitmap->height));
    {
      // The block ends the painter before the picture is handed back to the bitmap.
      QPainter painter(&picture);
      InvertOutline(painter, *rect);
    }
    bitmap->SetPicture(picture);
    return TRUE;
  }
  }
  return FALSE;
}

HWND WindowFromPoint(POINT point)
{
  // Qt's widgets may be asked only on the UI thread. Elsewhere, or over a widget that belongs to
  // no window here, the desktop answers.
  if (QApplication::instance() && QzOnUiThread()) {
    if (HWND own = QzWindowOfWidget(QApplication::widgetAt(point.x, point.y)))
      return own;
  }
  X11Desktop* desktop = X11Desktop::Get();
  return desktop ? X11Desktop::ForeignWindow(desktop->GetWindowAt(point.x, point.y)) : nullptr;
}
