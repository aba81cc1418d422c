#include "DrawMode.h"
#include "win_drawmode.h"

namespace {

bool IsDc(HDC dc)
{
  DWORD type = GetObjectType(dc);
  return type == OBJ_DC || type == OBJ_MEMDC;
}

bool Inverting(int mode)
{
  return mode == R2_NOT || mode == R2_XORPEN || mode == R2_NOTXORPEN;
}

}  // namespace

int SetROP2(HDC dc, int mode)
{
  if (!IsDc(dc) || mode < R2_BLACK || mode > R2_WHITE)
    return 0;
  return std::exchange(dc->state.drawMode, mode);
}

int GetROP2(HDC dc)
{
  return IsDc(dc) ? dc->state.drawMode : 0;
}

void QzApplyDrawMode(QPainter& painter, int mode)
{
  switch (mode) {
  case R2_NOT:
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    break;
  case R2_XORPEN:
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    break;
  case R2_NOTXORPEN:
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    break;
  default:
    break;
  }
}

bool QzDrawInverted(HDC dc, const std::function<void(QPainter&)>& operation)
{
  HWND window = dc->window;
  int mode = dc->state.drawMode;
  if (dc->kind != HDC__::kWindow || dc->painter || !Inverting(mode) || !QzIsLive(window) || !window->widget)
    return false;
  QSize size = QzClientSize(window);
  if (window->inversions.size() != size) {
    QImage resized(size, QImage::Format_RGB32);
    resized.fill(0);
    QPainter copy(&resized);
    copy.drawImage(0, 0, window->inversions);
    window->inversions = resized;
  }
  // What the operation covers, drawn plainly, then turned into the bits it flips.
  QImage shape(size, QImage::Format_ARGB32);
  shape.fill(Qt::transparent);
  {
    QPainter painter(&shape);
    operation(painter);
  }
  for (int y = 0; y < size.height(); ++y) {
    auto* flips = reinterpret_cast<QRgb*>(window->inversions.scanLine(y));
    auto* drawn = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      if (!qAlpha(drawn[x]))
        continue;
      QRgb colour = drawn[x] & 0xFFFFFF;
      flips[x] ^= mode == R2_NOT ? 0xFFFFFF : mode == R2_XORPEN ? colour : ~colour & 0xFFFFFF;
    }
  }
  window->widget->update();
  return true;
}

void QzPaintInversions(HWND window, QWidget* widget)
{
  if (window->inversions.isNull())
    return;
  QPainter painter(widget);
  painter.translate(QzClientOrigin(window));
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter.drawImage(0, 0, window->inversions);
}
