/*
 * Keeps the mix mode of a DC and applies it to drawing. SetROP2 stores the mode, QzApplyDrawMode
 * hands it to a painter, and QzDrawInverted turns a drawing into bits to flip in the window's
 * inversion layer. The flips are XORed in, so the same drawing made twice cancels out.
 */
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
  // Zero can mean failure because the valid modes start at R2_BLACK, which is 1.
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
  // On false the operation has not run, so the drawing is still the caller's to do.
  if (dc->kind != HDC__::kWindow || dc->painter || !Inverting(mode) || !QzIsLive(window) || !window->widget)
    return false;
  QImage& inversions = QzInversionLayer(window);
  QSize size = inversions.size();
  // What the operation covers, drawn plainly, then turned into the bits it flips.
  QImage shape(size, QImage::Format_ARGB32);
  shape.fill(Qt::transparent);
  {
    // The block ends the painter before the pixels of shape are read.
    QPainter painter(&shape);
    operation(painter);
  }
  for (int y = 0; y < size.height(); ++y) {
    auto* flips = reinterpret_cast<QRgb*>(inversions.scanLine(y));
    auto* drawn = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      if (!qAlpha(drawn[x]))
        continue;
      QRgb colour = drawn[x] & 0xFFFFFF;
      // For blue, 0x0000FF, R2_XORPEN flips 0x0000FF and R2_NOTXORPEN flips 0xFFFF00; the top byte
      // stays as it was.
      flips[x] ^= mode == R2_NOT ? 0xFFFFFF : mode == R2_XORPEN ? colour : ~colour & 0xFFFFFF;
    }
  }
  QzShowInversions(window, QRect(QPoint(0, 0), size));
  return true;
}
